// Xlib's own handler for X errors prints the error and ends the program with
// status 1. SDL's X11 driver sends its "wake up" message to the window with
// XSendEvent on a connection of its own, and under load the X server can run
// that request after the window's destruction on the main connection: the
// BadWindow error that comes back, read while SDL closes its connections,
// would turn a correct quit into status 1. The filter drops exactly that
// error (the message had no one left to reach); every other X error goes on
// to the handler that was there before, as it always did.
#pragma once

namespace platform {

// Started before SDL's video starts (SDL's own handler passes errors on to
// the one installed when its video started), stopped after it has quit.
void start_x_error_filter();
void stop_x_error_filter();

}  // namespace platform
