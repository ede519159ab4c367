// The host the program runs on, chosen and put together from the command
// line's options: a desktop window (SDL2), a headless host for tests and
// automation (a surface in memory, keys from a script, a virtual clock), or
// the terminal's text screen for the stop path when no graphics screen
// exists. The layers above reach the installed host's services here.
#pragma once

#include "base/result.h"
#include "host/host.h"

namespace platform {

// Builds and installs the host for the options. On failure (an unreadable or
// malformed key script, a sound log that cannot be created) the error is a
// message naming the problem.
base::Result<void> start_host(const HostOptions& options);

// The services of the installed host. start_host must have succeeded.
// After open_text_screen the keys and tones are the terminal's.
KeySource& keys();
ToneOutput& tones();

// Opens the graphics screen; null when there is none.
Surface* open_graphics_screen();
// The graphics screen's surface while it is open; null otherwise.
Surface* current_surface();
// Switches to the text screen (keys from the terminal too).
TextConsole& open_text_screen();
// Closes whichever screen is open; writes the end-of-run screenshot first.
void close_screen();

// Ends the program with the exit status: closes the screen, removes any
// unfinished temporary files, and exits.
[[noreturn]] void end_program(int status);

// Releases the host (tests use this to start another one).
void stop_host();

}  // namespace platform
