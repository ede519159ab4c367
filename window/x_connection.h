// The window's X11 display connection, for the waits: its socket to sleep
// on, what Xlib has already read from it, and the events the window asks
// the server for.
//
// The window does not ask for notice of its own property changes. SDL
// stamps every key press on the window's _NET_WM_USER_TIME property, and
// the server's notice of that change comes after the program has drawn the
// key and gone to sleep: a third wakeup for every key, beside the press and
// the release. Nothing here needs that notice; what SDL would learn from the
// window manager's properties (maximised, minimised, frame sizes) no part of
// the editor uses, and a window shown again or resized still says so with
// its own events.
#pragma once

#include <memory>

struct SDL_Window;

namespace platform {

class XConnection {
public:
    // Null unless the window is an X11 window.
    static std::unique_ptr<XConnection> create(SDL_Window* window);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    // The display's socket: readable when the server has sent something.
    int socket() const;
    // True when Xlib has events in its own queue that no one has taken
    // (read while flushing requests); no socket read.
    bool has_queued_events() const;
    // Reads what the server has sent into Xlib's queue; true when all the
    // queue holds is one key's release. Such a release gives the program
    // nothing to do: it may wait in the queue, in order, for the next event
    // that does, and the program go back to sleep without handing it on.
    bool holds_only_a_key_release() const;
    // Ends the program as a lost connection does (x_error_filter.h) when
    // the server has hung up; returns at once otherwise, reading nothing.
    void end_if_lost() const;

private:
    struct State;
    explicit XConnection(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace platform
