#include "window/x_display_probe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int x_tcp_port_base = 6000;

// The parts of a display name that choose the socket.
struct DisplayName {
    std::string protocol;     // "unix", "tcp", "inet", "inet6", "local" or empty
    std::string host;         // empty or "unix": the local socket
    std::string socket_path;  // a name beginning with '/' names the socket itself
    int number = 0;
};

std::optional<DisplayName> parse_display(std::string_view display) {
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    DisplayName name;
    std::string_view host = display.substr(0, colon);
    if (!host.empty() && host.front() == '/') {
        name.socket_path = std::string(host);
        return name;
    }
    if (const std::size_t slash = host.find('/'); slash != std::string_view::npos) {
        name.protocol = std::string(host.substr(0, slash));
        host = host.substr(slash + 1);
    }
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    name.host = std::string(host);
    std::string_view number = display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    if (number.empty() || number.size() > 5) return std::nullopt;
    for (const char digit : number) {
        if (digit < '0' || digit > '9') return std::nullopt;
        name.number = name.number * 10 + (digit - '0');
    }
    return name;
}

int remaining_ms(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits for the events on the socket until the deadline; false at the deadline.
bool wait_for(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = poll(&entry, 1, remaining_ms(deadline));
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

enum class Connected { yes, no, timed_out };

// A non-blocking connect, finished within the deadline.
Connected connect_by(int fd, const sockaddr* address, socklen_t length,
                     Clock::time_point deadline) {
    if (connect(fd, address, length) == 0) return Connected::yes;
    if (errno != EINPROGRESS && errno != EAGAIN) return Connected::no;
    if (!wait_for(fd, POLLOUT, deadline)) return Connected::timed_out;
    int failure = 0;
    socklen_t size = sizeof failure;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &size) != 0 || failure != 0)
        return Connected::no;
    return Connected::yes;
}

// The connection setup request without credentials: byte order, protocol
// 11.0, empty authorisation name and data.
DisplayAnswer exchange_setup(int fd, Clock::time_point deadline) {
    constexpr std::array<unsigned char, 12> setup = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (send(fd, setup.data(), setup.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(setup.size()))
        return DisplayAnswer::unreachable;
    if (!wait_for(fd, POLLIN, deadline)) return DisplayAnswer::silent;
    unsigned char answer = 0;
    // A server that closes at once has answered too: Xlib will say so.
    return recv(fd, &answer, 1, MSG_DONTWAIT) >= 0 ? DisplayAnswer::answers
                                                   : DisplayAnswer::unreachable;
}

// Tries one address: connects and exchanges the setup. nullopt: no
// connection, try the next address.
std::optional<DisplayAnswer> probe_address(int family, const sockaddr* address, socklen_t length,
                                           Clock::time_point deadline) {
    const int fd = socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    std::optional<DisplayAnswer> answer;
    switch (connect_by(fd, address, length, deadline)) {
        case Connected::yes:
            answer = exchange_setup(fd, deadline);
            break;
        case Connected::timed_out:
            answer = DisplayAnswer::silent;
            break;
        case Connected::no:
            break;
    }
    close(fd);
    return answer;
}

std::optional<DisplayAnswer> probe_unix(const std::string& path, bool abstract,
                                        Clock::time_point deadline) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;  // an abstract name begins with a zero byte
    if (path.size() + offset >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               path.size() + (abstract ? 0 : 1));
    return probe_address(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), length, deadline);
}

std::optional<DisplayAnswer> probe_tcp(const DisplayName& name, Clock::time_point deadline) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_family = name.protocol == "inet"    ? AF_INET
                      : name.protocol == "inet6" ? AF_INET6
                                                 : AF_UNSPEC;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(x_tcp_port_base + name.number);
    if (getaddrinfo(name.host.c_str(), port.c_str(), &hints, &found) != 0) return std::nullopt;
    std::optional<DisplayAnswer> answer;
    for (const addrinfo* at = found; at != nullptr && !answer; at = at->ai_next)
        answer = probe_address(at->ai_family, at->ai_addr, at->ai_addrlen, deadline);
    freeaddrinfo(found);
    return answer;
}

}  // namespace

DisplayAnswer probe_x_display(std::string_view display, std::chrono::milliseconds patience) {
    const auto name = parse_display(display);
    if (!name) return DisplayAnswer::unreachable;
    const Clock::time_point deadline = Clock::now() + patience;
    std::optional<DisplayAnswer> answer;
    if (!name->socket_path.empty()) {
        answer = probe_unix(name->socket_path, false, deadline);
    } else if (name->host.empty() || name->host == "unix" || name->protocol == "unix" ||
               name->protocol == "local") {
        // As Xlib on Linux: the abstract socket first, then the file.
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(name->number);
        answer = probe_unix(path, true, deadline);
        if (!answer) answer = probe_unix(path, false, deadline);
        // Xlib goes on to TCP on the local host when there is no local socket.
        if (!answer && name->host.empty() && name->protocol.empty()) {
            DisplayName local = *name;
            local.host = "localhost";
            answer = probe_tcp(local, deadline);
        }
    } else {
        answer = probe_tcp(*name, deadline);
    }
    return answer.value_or(DisplayAnswer::unreachable);
}

}  // namespace platform
