#include "window/x_error_filter.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

XErrorHandler previous_handler = nullptr;  // null: the filter is not installed
XIOErrorHandler previous_io_handler = nullptr;

int filter_x_error(Display* display, XErrorEvent* error) {
    // A message sent to a window that is gone has nothing left to do.
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return previous_handler != nullptr ? previous_handler(display, error) : 0;
}

[[noreturn]] int end_on_lost_connection(Display* display) {
    end_on_lost_display(display);
}

}  // namespace

void end_on_lost_display(Display* display) {
    std::fprintf(stderr, "marbeta: the connection to the X display %s was lost\n",
                 DisplayString(display));
    std::fflush(nullptr);
    std::_Exit(1);
}

void start_x_error_filter() {
    if (previous_handler != nullptr) return;
    // Xlib hands back its default handlers when none was set, never null.
    previous_handler = XSetErrorHandler(filter_x_error);
    previous_io_handler = XSetIOErrorHandler(end_on_lost_connection);
}

void stop_x_error_filter() {
    if (previous_handler == nullptr) return;
    // SDL's handler stays behind after its video quits and would pass errors
    // on to this filter: the previous handler goes back in its place, so that
    // a later start finds no chain leading back to the filter.
    XSetErrorHandler(previous_handler);
    XSetIOErrorHandler(previous_io_handler);
    previous_handler = nullptr;
    previous_io_handler = nullptr;
}

}  // namespace platform
