// The host the program runs on, chosen and put together from the command
// line's options: a desktop window (SDL2), a headless host for tests and
// automation (a surface in memory, keys from a script, a virtual clock), or
// the terminal's text screen for the stop path when no graphics screen
// exists. The layers above reach the installed host's services here.
#pragma once

#include <string>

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

// Ends the program with final_status(status): closes the screen (writing
// the end-of-run screenshot), puts the sound log in place, removes any
// unfinished temporary files, and exits.
[[noreturn]] void end_program(int status);

// The status a run ends with: 1 in place of 0 or 3 (a headless script that
// ran out) when a screenshot or the sound log could not be written, with a
// message on standard error; `status` otherwise.
int final_status(int status);

// Releases the host (tests use this to start another one), as end_program
// does without exiting: the screenshot and the sound log are written.
void stop_host();

// The headless host's sound log so far, one "FREQUENCY Hz MILLISECONDS ms"
// line a tone; empty without one.
std::string logged_tones();

}  // namespace platform
