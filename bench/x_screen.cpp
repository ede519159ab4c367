/*
 * Acts as a separate client of an X server: it finds a viewable top-level window by title, reads
 * its size and pixels back, and sends key events through XTest. The window and key methods need
 * connected() to be true first, as they pass display_ straight to Xlib. The id from window_named
 * is what size, pixels and focus take. Failed reads come back as 0, nullopt or an empty vector, so
 * a caller can poll until the window appears.
 */
#include "bench/x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <bit>
#include <memory>

namespace bench {

namespace {

// A window read before it is mapped, or after it is gone, is an error of the
// request, not of the benchmark: the call's empty answer says so, and Xlib's
// default handler, which would end the process, is kept out.
int ignore_error(Display*, XErrorEvent*) {
    return 0;
}

// One channel of a pixel as 8 bits, from the visual's mask for it.
std::uint32_t channel(unsigned long pixel, unsigned long mask) {
    // With no mask bits the shift would equal the type's width and the divisor below would be 0.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long value = (pixel & mask) >> shift;
    // Wide channels drop their low bits, narrow ones are scaled so that full stays 255: mask
    // 0xF800 has 5 bits, and 16 becomes 16 * 255 / 31 = 131.
    return static_cast<std::uint32_t>(bits >= 8 ? value >> (bits - 8)
                                                : value * 255 / ((1UL << bits) - 1));
}

}  // namespace

XScreen::XScreen(const std::string& display) {
    // The handler is process-wide, so it covers other Xlib connections too.
    XSetErrorHandler(ignore_error);
    display_ = XOpenDisplay(display.c_str());
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (display_ != nullptr &&
        !XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

XScreen::~XScreen() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

unsigned long XScreen::window_named(const std::string& title) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // Only direct children of the root are searched, where a window sits unless a window manager
    // reparents it.
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display_, children[i], &name) != 0 && name != nullptr) {
            XWindowAttributes attributes{};
            if (title == name && XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable)
                found = children[i];
            XFree(name);
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

std::optional<std::pair<int, int>> XScreen::size(unsigned long window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0) return std::nullopt;
    return std::pair{attributes.width, attributes.height};
}

std::vector<std::uint32_t> XScreen::pixels(unsigned long window, const base::PixelRect& rect) {
    const auto width = static_cast<unsigned>(rect.width());
    const auto height = static_cast<unsigned>(rect.height());
    // XDestroyImage is a macro, so the deleter calls it from a lambda.
    const auto destroy = [](XImage* image) { XDestroyImage(image); };
    // Null when the request fails; unique_ptr then skips the deleter, which would dereference it.
    const std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(display_, window, rect.left, rect.top, width, height, AllPlanes, ZPixmap),
        destroy);
    if (!image) return {};
    std::vector<std::uint32_t> rgb;
    rgb.reserve(static_cast<std::size_t>(width) * height);
    const bool plain =
        image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
    for (int y = 0; y < static_cast<int>(height); ++y)
        for (int x = 0; x < static_cast<int>(width); ++x) {
            const unsigned long pixel = XGetPixel(image.get(), x, y);
            rgb.push_back(plain ? static_cast<std::uint32_t>(pixel & 0xFFFFFF)
                                : channel(pixel, image->red_mask) << 16 |
                                      channel(pixel, image->green_mask) << 8 |
                                      channel(pixel, image->blue_mask));
        }
    return rgb;
}

void XScreen::focus(unsigned long window) {
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    // Waits until the server has handled the focus change, so that later keys go to this window.
    XSync(display_, False);
}

Clock::time_point XScreen::press(unsigned long keysym) {
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    // Taken after the keycode lookup, which may itself ask the server, so that its cost stays out
    // of the measured delay.
    const Clock::time_point now = Clock::now();
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    // Without the flush the event could wait in Xlib's buffer.
    XFlush(display_);
    return now;
}

void XScreen::release(unsigned long keysym) {
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), False, CurrentTime);
    XFlush(display_);
}

}  // namespace bench
