// The X11 display and window behind an SDL window, for the X11 parts of the
// window host. Included after <SDL_syswm.h>, and only where it built with
// SDL's X11 driver.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <optional>

namespace platform {

struct XWindowOf {
    Display* display = nullptr;
    Window window = 0;
};

// None when there is no window or it is not an X11 window.
inline std::optional<XWindowOf> x_window_of(SDL_Window* window) {
    SDL_SysWMinfo system{};
    SDL_VERSION(&system.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &system) != SDL_TRUE ||
        system.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    return XWindowOf{system.info.x11.display, system.info.x11.window};
}

}  // namespace platform
