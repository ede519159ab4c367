// The browser backend of the web edition, put together: the page's canvas,
// its keyboard and mouse, and Web Audio, three services of their own as the
// window's are, and the page's stored files kept with every save. The
// browser stays inside this folder: the users of this header see none of it.
#pragma once

#include "host/host.h"
#include "web/web_keyboard.h"
#include "web/web_screen.h"
#include "web/web_tones.h"

namespace platform {

class WebHost {
public:
    explicit WebHost(const HostOptions& options);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    WebScreen& screen() { return screen_; }
    WebKeyboard& keyboard() { return keyboard_; }
    WebTones& tones() { return tones_; }

private:
    WebScreen screen_;
    WebKeyboard keyboard_;
    WebTones tones_;
};

}  // namespace platform
