// A bounded first look at the X display before SDL opens it. Xlib waits for
// the server's answer to its connection setup without any time limit, so a
// DISPLAY whose socket accepts and never answers (a hung server, a stale
// forwarding, a listener that is no X server) would hang the start for
// ever. The probe connects as Xlib would, sends the setup request without
// credentials and waits a bounded time for the first byte of any answer
// (success, failure or a demand for authentication all show a live server).
#pragma once

#include <chrono>
#include <string_view>

namespace platform {

enum class DisplayAnswer {
    answers,      // a server answered: Xlib may connect
    silent,       // connected, or still connecting, and nothing came back in time
    unreachable,  // no connection could be made (SDL finds the same and goes on)
};

// Probes the display named as DISPLAY names it (":0", "unix:0.0",
// "host:1", "tcp/host:1", "/path/to/socket:0"), waiting at most `patience`.
DisplayAnswer probe_x_display(std::string_view display, std::chrono::milliseconds patience);

}  // namespace platform
