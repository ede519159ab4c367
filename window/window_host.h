// The window backend, put together: one SDL2 window whose screen, keyboard
// (with the mouse) and speaker are three services of their own, made and
// ended together, as a console's drivers are. SDL stays inside this folder:
// the users of this header see none of it.
#pragma once

#include "host/host.h"
#include "window/window_keyboard.h"
#include "window/window_screen.h"
#include "window/window_tones.h"

namespace platform {

class WindowHost {
public:
    explicit WindowHost(const HostOptions& options);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    WindowScreen& screen() { return screen_; }
    WindowKeyboard& keyboard() { return keyboard_; }
    WindowTones& tones() { return tones_; }

private:
    WindowScreen screen_;
    WindowKeyboard keyboard_;
    WindowTones tones_;
};

}  // namespace platform
