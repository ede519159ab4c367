#include "window/x_connection.h"

#include <SDL.h>
#include <poll.h>
#include <sys/socket.h>

// Last: with X11 this brings in Xlib's headers and their macros.
#include <SDL_syswm.h>

#include <optional>

#if defined(SDL_VIDEO_DRIVER_X11)
#include "window/x_error_filter.h"
#include "window/x_window.h"
#endif

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)

struct XConnection::State {
    Display* display = nullptr;
};

std::unique_ptr<XConnection> XConnection::create(SDL_Window* window) {
    const std::optional<XWindowOf> x = x_window_of(window);
    if (!x) return nullptr;
    auto state = std::make_unique<State>();
    state->display = x->display;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(x->display, x->window, &attributes) != 0)
        XSelectInput(x->display, x->window, attributes.your_event_mask & ~PropertyChangeMask);
    return std::unique_ptr<XConnection>(new XConnection(std::move(state)));
}

XConnection::XConnection(std::unique_ptr<State> state) : state_(std::move(state)) {}
XConnection::~XConnection() = default;

int XConnection::socket() const {
    return ConnectionNumber(state_->display);
}

bool XConnection::has_queued_events() const {
    return XEventsQueued(state_->display, QueuedAlready) > 0;
}

bool XConnection::holds_only_a_key_release() const {
    // Xlib reads the socket only when its queue is empty: with an event
    // already held back, SDL must read on.
    if (XEventsQueued(state_->display, QueuedAlready) != 0) return false;
    if (XEventsQueued(state_->display, QueuedAfterReading) != 1) return false;
    XEvent event;
    XPeekEvent(state_->display, &event);  // one is queued: returns at once
    return event.type == KeyRelease;
}

void XConnection::end_if_lost() const {
    const int socket = ConnectionNumber(state_->display);
    pollfd connection{socket, POLLIN, 0};
    if (poll(&connection, 1, 0) <= 0) return;
    // A hang-up, or a socket that reads as ended: the server has gone.
    // (Xlib itself would not notice before its next blocking read.)
    char byte = 0;
    if ((connection.revents & (POLLHUP | POLLERR)) != 0 ||
        recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0)
        end_on_lost_display(state_->display);
}

#else

struct XConnection::State {};

std::unique_ptr<XConnection> XConnection::create(SDL_Window*) {
    return nullptr;
}
XConnection::XConnection(std::unique_ptr<State> state) : state_(std::move(state)) {}
XConnection::~XConnection() = default;
int XConnection::socket() const {
    return -1;
}
bool XConnection::has_queued_events() const {
    return false;
}
bool XConnection::holds_only_a_key_release() const {
    return false;
}
void XConnection::end_if_lost() const {}

#endif

}  // namespace platform
