#include "window/window_host.h"

#include <SDL.h>

#include <string>
#include <string_view>

namespace platform {
namespace {

// Whether libwayland could reach a compositor at all: through a socket
// handed over (WAYLAND_SOCKET), a display given as an absolute path, or a
// display name (WAYLAND_DISPLAY, else "wayland-0") in XDG_RUNTIME_DIR.
// Without any of them SDL's Wayland driver can only fail, and libwayland
// says so on standard error first.
bool wayland_reachable() {
    const auto set = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value != nullptr && value[0] != '\0';
    };
    if (set("WAYLAND_SOCKET") || set("XDG_RUNTIME_DIR")) return true;
    const char* display = SDL_getenv("WAYLAND_DISPLAY");
    return display != nullptr && display[0] == '/';
}

// SDL tries its video drivers in order until one starts. Where no Wayland
// compositor can be reached, the Wayland driver is left out of that order,
// so that a start without any display prints only the program's own lines.
// A driver the user names in SDL_VIDEODRIVER is left alone.
void leave_out_unreachable_wayland() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((asked != nullptr && asked[0] != '\0') || wayland_reachable()) return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view name(SDL_GetVideoDriver(i));
        if (name == "wayland") continue;
        if (!drivers.empty()) drivers += ',';
        drivers += name;
    }
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

}  // namespace

WindowHost::WindowHost(const HostOptions& options)
    : screen_(options), keyboard_(screen_), tones_(screen_, keyboard_) {
    screen_.set_listener(&keyboard_);
    // Signals end the program as signals do; only the window's close button
    // is a close request.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The picture is drawn into the window's own framebuffer, scaled by
    // whole pixels here: no renderer, so no OpenGL driver (with Mesa, some
    // 90 MB resident), and only the changed rectangles go to the display.
    // The environment's SDL_FRAMEBUFFER_ACCELERATION still chooses otherwise.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    leave_out_unreachable_wayland();
}

WindowHost::~WindowHost() {
    // Ended from inside close() (exit() called while SDL shut down): SDL is
    // halfway through its own teardown and must not be entered again.
    if (screen_.closing()) return;
    screen_.close();
    SDL_Quit();
}

}  // namespace platform
