#include "window/window_screen.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "window/x_display_probe.h"
#include "window/x_error_filter.h"

namespace platform {
namespace {

// Whether the video driver SDL settled on shows its windows to a person.
// Without a display (ssh into a server, a container) SDL falls back to its
// off-screen or dummy driver, whose window nobody sees: that is no graphics
// screen, unless the user asked for that driver by SDL_VIDEODRIVER.
bool shows_a_person() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver == nullptr) return false;
    if (asked != nullptr && asked[0] != '\0') return true;
    const std::string_view name(driver);
    return name != "offscreen" && name != "dummy";
}

// How long the start waits for the X display's answer before it goes on
// as without a display.
constexpr std::chrono::milliseconds x_display_patience{5000};

// Whether SDL would open an X display that never answers: DISPLAY names
// one, SDL_VIDEODRIVER leaves X11 among the drivers, and the display's
// socket takes the connection but sends nothing back within the patience.
// Xlib itself would wait for that answer for ever.
bool x_display_is_silent() {
    const char* display = SDL_getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && asked[0] != '\0' &&
        std::string_view(asked).find("x11") == std::string_view::npos)
        return false;
    if (probe_x_display(display, x_display_patience) != DisplayAnswer::silent) return false;
    std::fprintf(stderr, "marbeta: the X display %s does not answer\n", display);
    return true;
}

// Division rounding down, so that window pixels left of or above the
// picture land outside it and not on its first column or row.
int floor_divide(int value, int divisor) {
    const int quotient = value / divisor;
    return value % divisor != 0 && value < 0 ? quotient - 1 : quotient;
}

}  // namespace

WindowScreen::WindowScreen(const HostOptions& options)
    : scale_(options.scale), fullscreen_(options.fullscreen) {}

int WindowScreen::fitting_scale() const {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return std::max(1, std::min(usable.w / surface_width, usable.h / surface_height));
}

bool WindowScreen::open() {
    if (window_ != nullptr) return true;
    if (x_display_is_silent()) return false;
    // Before SDL's X11 driver starts: it installs its own error handler,
    // which passes errors on to the one it found.
    start_x_error_filter();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        stop_x_error_filter();
        return false;
    }
    if (!shows_a_person()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        stop_x_error_filter();
        return false;
    }
    const int scale = scale_ > 0 ? scale_ : fitting_scale();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Marbeta", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               surface_width * scale, surface_height * scale, flags);
    if (window_ == nullptr) {
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, surface_width, surface_height);
    x_connection_ = XConnection::create(window_);
    x_presenter_ = XPresenter::create(window_);
    if (framebuffer() == nullptr) {
        close();
        return false;
    }
    if (listener_ != nullptr) listener_->window_opened();
    surface_->pixels.fill(0);
    surface_->mark_all_changed();
    needs_redraw_ = true;
    present_changes();
    return true;
}

void WindowScreen::close() {
    if (closing_) return;
    closing_ = true;
    if (window_ != nullptr) {
        if (listener_ != nullptr) listener_->window_closing();
        x_presenter_.reset();
        x_connection_.reset();
        SDL_DestroyWindow(window_);
    }
    const bool was_started = window_ != nullptr || SDL_WasInit(SDL_INIT_VIDEO) != 0;
    window_ = nullptr;
    picture_.forget();
    if (was_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    stop_x_error_filter();
    closing_ = false;
}

// The framebuffer shared with the X server where there is one, else SDL's
// window surface (which SDL then never needs to make).
SDL_Surface* WindowScreen::framebuffer() {
    if (x_presenter_ != nullptr) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window_, &width, &height);  // X11 windows are sized in pixels
        if (SDL_Surface* shared = x_presenter_->shared_framebuffer(width, height)) return shared;
    }
    return SDL_GetWindowSurface(window_);
}

void WindowScreen::present_changes() {
    if (window_ == nullptr || !(surface_->any_changed() || needs_redraw_)) return;
    SDL_Surface* target = framebuffer();
    if (target == nullptr) return;  // the marks stay for the next wait
    if (picture_.fit_to(*target)) needs_redraw_ = true;
    if (needs_redraw_) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    std::vector<SDL_Rect> rects;
    if (needs_redraw_) {
        picture_.draw_all(*target, *surface_);
        rects.assign(1, SDL_Rect{0, 0, target->w, target->h});
    } else {
        rects = picture_.draw_differing_blocks(*target, *surface_);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (!rects.empty() &&
        (x_presenter_ == nullptr ||
         !x_presenter_->present(*target, rects.data(), static_cast<int>(rects.size())))) {
        if (needs_redraw_)
            SDL_UpdateWindowSurface(window_);
        else
            SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    }
    surface_->clear_changes();
    needs_redraw_ = false;
}

WindowScreen::PicturePixel WindowScreen::picture_pixel(int window_x, int window_y) const {
    // Mouse positions are window coordinates, which are those of the window
    // surface the picture is drawn into (SDL gives X11 and Wayland windows
    // surfaces of their own size).
    const WindowPicture::Layout& layout = picture_.layout();
    const int scale = std::max(layout.scale, 1);
    PicturePixel at;
    at.x = floor_divide(window_x - layout.left, scale);
    at.y = floor_divide(window_y - layout.top, scale);
    at.inside =
        layout.width > 0 && at.x >= 0 && at.x < surface_width && at.y >= 0 && at.y < surface_height;
    at.x = std::clamp(at.x, 0, surface_width - 1);
    at.y = std::clamp(at.y, 0, surface_height - 1);
    return at;
}

void WindowScreen::toggle_fullscreen() {
    if (window_ == nullptr) return;
    const bool is_fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!is_fullscreen) SDL_GetWindowSize(window_, &windowed_width_, &windowed_height_);
    SDL_SetWindowFullscreen(window_, is_fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Back in a window, the size it had before: SDL otherwise leaves that to
    // the window manager, and without one the window keeps the screen's size.
    if (is_fullscreen && windowed_width_ > 0)
        SDL_SetWindowSize(window_, windowed_width_, windowed_height_);
    needs_redraw_ = true;
}

}  // namespace platform
