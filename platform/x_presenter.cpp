#include "platform/x_presenter.h"

#include <SDL.h>

#include <algorithm>

// Last: with X11 this brings in Xlib's headers and their macros.
#include <SDL_syswm.h>

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)

struct XPresenter::State {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
};

std::unique_ptr<XPresenter> XPresenter::create(SDL_Window* window) {
    // With framebuffer acceleration asked for (the environment's
    // SDL_FRAMEBUFFER_ACCELERATION) SDL shows the surface through a renderer
    // of its own, which only SDL's update presents.
    if (SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_FALSE) == SDL_TRUE)
        return nullptr;
    SDL_SysWMinfo system{};
    SDL_VERSION(&system.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &system) != SDL_TRUE ||
        system.subsystem != SDL_SYSWM_X11)
        return nullptr;
    auto state = std::make_unique<State>();
    state->display = system.info.x11.display;
    state->window = system.info.x11.window;
    // SDL's framebuffer has the window visual's format: the image put below
    // describes the same pixels to the server.
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(state->display, state->window, &attributes) == 0) return nullptr;
    state->visual = attributes.visual;
    state->depth = attributes.depth;
    if (state->depth != 24 && state->depth != 32) return nullptr;
    state->gc = XCreateGC(state->display, state->window, 0, nullptr);
    if (state->gc == nullptr) return nullptr;
    return std::unique_ptr<XPresenter>(new XPresenter(std::move(state)));
}

XPresenter::XPresenter(std::unique_ptr<State> state) : state_(std::move(state)) {}

XPresenter::~XPresenter() {
    // Before the window and its display go: SDL closes the display itself.
    XFreeGC(state_->display, state_->gc);
    XFlush(state_->display);
}

bool XPresenter::present(const SDL_Surface& framebuffer, const SDL_Rect* rects, int count) {
    if (framebuffer.format->BytesPerPixel != 4 || framebuffer.pixels == nullptr) return false;
    // An image header over the framebuffer's memory, as SDL's own would be.
    XImage image{};
    image.width = framebuffer.w;
    image.height = framebuffer.h;
    image.xoffset = 0;
    image.format = ZPixmap;
    image.data = static_cast<char*>(framebuffer.pixels);
    image.byte_order = ImageByteOrder(state_->display);
    image.bitmap_unit = BitmapUnit(state_->display);
    image.bitmap_bit_order = BitmapBitOrder(state_->display);
    image.bitmap_pad = 32;
    image.depth = state_->depth;
    image.bytes_per_line = framebuffer.pitch;
    image.bits_per_pixel = 32;
    image.red_mask = state_->visual->red_mask;
    image.green_mask = state_->visual->green_mask;
    image.blue_mask = state_->visual->blue_mask;
    if (XInitImage(&image) == 0) return false;
    for (int i = 0; i < count; ++i) {
        const SDL_Rect& r = rects[i];
        const int x1 = std::max(r.x, 0);
        const int y1 = std::max(r.y, 0);
        const int x2 = std::min(r.x + r.w, framebuffer.w);
        const int y2 = std::min(r.y + r.h, framebuffer.h);
        if (x1 >= x2 || y1 >= y2) continue;
        XPutImage(state_->display, state_->window, state_->gc, &image, x1, y1, x1, y1,
                  static_cast<unsigned>(x2 - x1), static_cast<unsigned>(y2 - y1));
    }
    // Sent now, without waiting for the server: it runs them in order.
    XFlush(state_->display);
    return true;
}

#else

struct XPresenter::State {};

std::unique_ptr<XPresenter> XPresenter::create(SDL_Window*) {
    return nullptr;
}
XPresenter::XPresenter(std::unique_ptr<State> state) : state_(std::move(state)) {}
XPresenter::~XPresenter() = default;
bool XPresenter::present(const SDL_Surface&, const SDL_Rect*, int) {
    return false;
}

#endif

}  // namespace platform
