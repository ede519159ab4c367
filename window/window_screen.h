// The window's graphics screen: the 640 x 480 surface shown in an SDL2
// window scaled by a whole factor. The window is refreshed lazily, only
// while the editor waits (the keyboard and the tones present before they
// sleep), and only where blocks of the surface changed: those are
// converted, scaled into the window's own framebuffer and sent to the
// display, nothing else. On X11 they are sent with Xlib directly
// (XPresenter), through shared memory where the server offers it; SDL's own
// window update is the fallback everywhere else.
#pragma once

#include <memory>

#include "host/host.h"
#include "window/window_picture.h"
#include "window/x_connection.h"
#include "window/x_presenter.h"

struct SDL_Window;
struct SDL_Surface;

namespace platform {

class WindowScreen final : public GraphicsScreen {
public:
    // What the keyboard must know of the window's life: its text input
    // starts and stops with the window, and the lock state is read when
    // the window opens.
    class Listener {
    public:
        virtual ~Listener() = default;
        // The window has opened.
        virtual void window_opened() = 0;
        // The window is about to close.
        virtual void window_closing() = 0;
    };

    explicit WindowScreen(const HostOptions& options);
    WindowScreen(const WindowScreen&) = delete;
    WindowScreen& operator=(const WindowScreen&) = delete;

    void set_listener(Listener* listener) { listener_ = listener; }

    // False when SDL video cannot start or no window opens (no VGA).
    bool open() override;
    void close() override;
    Surface& surface() override { return *surface_; }

    // Shows what changed on the surface since it was last shown, or the
    // whole picture when the window asked for it.
    void present_changes();
    // The window lost its picture (exposed, resized): the next presenting
    // draws all of it.
    void request_redraw() { needs_redraw_ = true; }
    bool needs_redraw() const { return needs_redraw_; }
    // Alt-Enter: between a window and the whole screen.
    void toggle_fullscreen();

    // The picture's pixel under a window position, clamped into the
    // picture; `inside` tells whether it was there.
    struct PicturePixel {
        int x = 0;
        int y = 0;
        bool inside = false;
    };
    PicturePixel picture_pixel(int window_x, int window_y) const;

    bool is_open() const { return window_ != nullptr; }
    // On X11 the display connection the waits sleep on; null elsewhere.
    XConnection* x_connection() const { return x_connection_.get(); }
    // True while close() runs (an exit handler may call it again).
    bool closing() const { return closing_; }

private:
    SDL_Surface* framebuffer();
    int fitting_scale() const;

    int scale_;
    bool fullscreen_;
    int windowed_width_ = 0;  // the window's size before it went full screen
    int windowed_height_ = 0;
    std::unique_ptr<Surface> surface_ = std::make_unique<Surface>();
    SDL_Window* window_ = nullptr;
    std::unique_ptr<XConnection> x_connection_;  // on X11: the waits sleep on it
    std::unique_ptr<XPresenter> x_presenter_;    // on X11: presents without a round trip
    WindowPicture picture_;
    Listener* listener_ = nullptr;
    bool needs_redraw_ = false;  // the window lost its picture (exposed, resized)
    bool closing_ = false;       // close() runs (an exit handler may call it again)
};

}  // namespace platform
