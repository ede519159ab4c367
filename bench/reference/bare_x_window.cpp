// The least any X11 program can do with the keys the window benchmark
// types: a 640 x 480 window, asleep on the display's socket, that reads
// each press and release and for every press has the server fill one small
// rectangle. No toolkit, no picture of its own, one request and one write
// a key: the floor the X server and the machine set, below which no
// program's CPU per key can go. Named as the editor's window, so that the
// same benchmark finds it; the arguments are ignored.
#include <X11/Xlib.h>
#include <poll.h>

int main(int, char**) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 640, 480,
                                              0, 0, BlackPixel(display, DefaultScreen(display)));
    XStoreName(display, window, "Marbeta");
    XSelectInput(display, window, KeyPressMask | KeyReleaseMask | ExposureMask | FocusChangeMask);
    XMapWindow(display, window);
    GC gc = XCreateGC(display, window, 0, nullptr);
    unsigned long shade = 0;
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != KeyPress) continue;
            shade = (shade + 0x101010) & 0xFFFFFF;
            XSetForeground(display, gc, shade);
            XFillRectangle(display, window, gc, 0, 0, 160, 16);
            XFlush(display);
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (poll(&connection, 1, -1) < 0) break;
    }
    XCloseDisplay(display);
    return 0;
}
