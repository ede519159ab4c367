// Xlib's own handler for X errors prints the error and ends the program with
// status 1. SDL's X11 driver sends its "wake up" message to the window with
// XSendEvent on a connection of its own, and under load the X server can run
// that request after the window's destruction on the main connection: the
// BadWindow error that comes back, read while SDL closes its connections,
// would turn a correct quit into status 1. The filter drops exactly that
// error (the message had no one left to reach); every other X error goes on
// to the handler that was there before, as it always did.
//
// When the connection to the X server is lost (the server ended, the
// session closed), Xlib's own handler prints so and calls exit(), which
// runs the program's teardown: the window is closed through SDL, and SDL
// waits on the dead connection for the window's destruction, forever and
// at full CPU. While the filter is on, a lost connection prints its message
// and ends the program at once, with Xlib's status 1, without that teardown.
#pragma once

struct _XDisplay;  // Xlib's Display

namespace platform {

// What the filter does on a lost connection: prints so and ends the
// program at once with status 1. For a loss found outside Xlib's reads.
[[noreturn]] void end_on_lost_display(_XDisplay* display);

// Started before SDL's video starts (SDL's own handler passes errors on to
// the one installed when its video started), stopped after it has quit.
void start_x_error_filter();
void stop_x_error_filter();

}  // namespace platform
