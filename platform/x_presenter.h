// Sends changed rectangles of an SDL window's framebuffer surface to an X11
// window with Xlib directly. SDL's own update of the X11 framebuffer ends
// with a round trip to the server (XSync) after every presentation, which
// wakes the program once more per key; here the rectangles are put and the
// requests flushed, and the program goes back to sleep at once. The pixels
// travel inside the requests (no shared memory), so the framebuffer may be
// written again as soon as the put returns.
#pragma once

#include <memory>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace platform {

class XPresenter {
public:
    // Null unless the window is an X11 window whose framebuffer surface has
    // 32-bit pixels (the only layout put here).
    static std::unique_ptr<XPresenter> create(SDL_Window* window);
    ~XPresenter();
    XPresenter(const XPresenter&) = delete;
    XPresenter& operator=(const XPresenter&) = delete;

    // Puts the rectangles (window pixels) of the window's current
    // framebuffer surface and flushes the connection; false when this
    // surface cannot be put, so the caller presents through SDL.
    bool present(const SDL_Surface& framebuffer, const SDL_Rect* rects, int count);

private:
    struct State;
    explicit XPresenter(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace platform
