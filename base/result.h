// The one way a fallible step answers: a value, or an error saying what is
// wrong in one line, as SerenityOS's ErrorOr<T>. A step whose callers need
// more than the sentence (a parser's line and column) names its own error
// type, as ErrorOr<T, E> does. Every folder returns its
// failures through it; none throws for its own control flow, and callers
// decide what a failure means to the user (a message, an exit status).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace base {

// What went wrong, as a sentence fragment for a one-line message
// ("not a QL font: 3 bytes, too short for the 2-byte header").
struct Error {
    std::string message;
    bool operator==(const Error&) const = default;
};

inline Error error(std::string message) {
    return Error{std::move(message)};
}

template <typename T, typename E = Error>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(E failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    // The value; only when has_value().
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // The error; only when !has_value().
    const E& error() const { return std::get<1>(state_); }

private:
    std::variant<T, E> state_;
};

// A step that produces nothing but can fail.
template <typename E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(E failure) : error_(std::move(failure)) {}

    bool has_value() const { return !error_; }
    explicit operator bool() const { return has_value(); }
    const E& error() const { return *error_; }

private:
    std::optional<E> error_;
};

// The success of a Result<void>: `return base::ok();`.
inline Result<void> ok() {
    return {};
}

}  // namespace base
