// The least any X11 program can do with the keys the window benchmark
// types while doing the editor's work for them: a 640 x 480 window (times
// the scale), asleep on the display's socket, that reads each press and
// release and for every press puts the pixels of two bar items, the one
// left and the one reached, from its own memory. No toolkit, one write a
// key: the floor the X server and the machine set for that work. Named as
// the editor's window, so that the same benchmark finds it; it takes the
// editor's `--scale N`.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    int scale = 1;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--scale") == 0) scale = std::atoi(argv[i + 1]);
    if (scale < 1 || scale > 16) scale = 1;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    const int screen = DefaultScreen(display);
    const auto width = static_cast<unsigned>(640 * scale), height = static_cast<unsigned>(480 * scale);
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, width,
                                              height, 0, 0, BlackPixel(display, screen));
    XStoreName(display, window, "Marbeta");
    XSelectInput(display, window, KeyPressMask | KeyReleaseMask | ExposureMask | FocusChangeMask);
    XMapWindow(display, window);
    GC gc = XCreateGC(display, window, 0, nullptr);
    // One bar item: ten cells of 8 x 16 pixels, at the scale.
    const int item_width = 80 * scale, item_height = 16 * scale;
    std::vector<char> pixels(static_cast<std::size_t>(item_width * item_height) * 4);
    XImage* item = XCreateImage(display, DefaultVisual(display, screen),
                                static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, 0,
                                pixels.data(), static_cast<unsigned>(item_width),
                                static_cast<unsigned>(item_height), 32, 0);
    if (item == nullptr) return 1;
    unsigned char shade = 0;
    int column = 0;
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != KeyPress) continue;
            shade = static_cast<unsigned char>(shade + 0x10);
            std::memset(pixels.data(), shade, pixels.size());
            const int next = (column + 1) % 5;
            XPutImage(display, window, gc, item, 0, 0, column * 128 * scale, 32 * scale,
                      static_cast<unsigned>(item_width), static_cast<unsigned>(item_height));
            XPutImage(display, window, gc, item, 0, 0, next * 128 * scale, 32 * scale,
                      static_cast<unsigned>(item_width), static_cast<unsigned>(item_height));
            XFlush(display);
            column = next;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (poll(&connection, 1, -1) < 0) break;
    }
    item->data = nullptr;  // the vector owns the pixels
    XDestroyImage(item);
    XCloseDisplay(display);
    return 0;
}
