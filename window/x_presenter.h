// Shows an SDL window's picture on an X11 window with Xlib directly.
//
// Where the X server can share memory with the program (MIT-SHM, a local
// display) the window's framebuffer is a shared image of the presenter's
// own: the changed rectangles are written there and each is shown by a
// request of a few bytes, the server reading the pixels from that memory.
// Elsewhere the framebuffer is SDL's window surface and its rectangles
// travel inside the requests. Either way the requests are only flushed:
// SDL's own update waits for the server (XSync) after every presentation,
// which would wake the program once more per key.
//
// Nothing waits for the server to have read a shared image either. It runs
// the requests in order, so the last put of a rectangle always shows the
// pixels written last; a rectangle written again while the server is still
// reading it can at most show the newer pixels a moment early.
#pragma once

#include <memory>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace platform {

class XPresenter {
public:
    // Null unless the window is an X11 window of 24 or 32 bits a pixel
    // shown without a renderer of SDL's.
    static std::unique_ptr<XPresenter> create(SDL_Window* window);
    ~XPresenter();
    XPresenter(const XPresenter&) = delete;
    XPresenter& operator=(const XPresenter&) = delete;

    // The shared framebuffer at the window's size (made again when the size
    // changes, its pixels then undefined); null when the server shares no
    // memory with this program, and the caller draws into SDL's surface.
    SDL_Surface* shared_framebuffer(int width, int height);
    // Shows the rectangles (window pixels) of the framebuffer, the shared
    // one or SDL's window surface, and flushes the connection; false when
    // this surface cannot be put, so the caller presents through SDL.
    bool present(const SDL_Surface& framebuffer, const SDL_Rect* rects, int count);

private:
    struct State;
    explicit XPresenter(std::unique_ptr<State> state);
    void release_shared_framebuffer();
    std::unique_ptr<State> state_;
};

}  // namespace platform
