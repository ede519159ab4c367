// Keys and tones through the host's key source and tone output. The host
// already delivers an extended key as one KeyCode (0x100 + scan code), where
// the PC's keyboard gave a zero byte and then the scan code.
#include "console/keyboard.h"

#include <limits>

namespace console {

std::uint8_t sound_enabled = 0;
KeyCode last_key = 0;

namespace {

CloseRequestHandler close_request_handler = nullptr;

// The window's close button is no key: it is answered here (the quit
// question) wherever the editor waits, and the wait goes on.
bool is_close_request(KeyCode key) {
    if (key != platform::key_close_request) return false;
    if (close_request_handler != nullptr) close_request_handler();
    return true;
}

}  // namespace

void set_close_request_handler(CloseRequestHandler handler) {
    close_request_handler = handler;
}

KeyCode read_key() {
    KeyCode key = 0;
    do key = platform::keys().wait_key();
    while (is_close_request(key));
    last_key = key;
    return key;
}

KeyCode key_in_list(KeyCode key, KeyList list) {
    for (; *list != 0; ++list)
        if (*list == key) return key;
    return 0;
}

KeyCode wait_for_key_in(KeyList list) {
    for (;;) {
        const KeyCode key = read_key();
        if (key_in_list(key, list) != 0) return key;
        reject_key();
    }
}

KeyCode poll_key_in(KeyList list) {
    // A close request waiting alone must not turn the poll into a wait.
    while (platform::keys().key_waiting()) {
        const KeyCode key = platform::keys().wait_key();
        if (is_close_request(key)) continue;
        last_key = key;
        if (key_in_list(key, list) != 0) return key;
        reject_key();
        return 0;
    }
    return 0;
}

std::uint8_t caps_lock_on() {
    return platform::keys().caps_lock() ? 1 : 0;
}

std::uint8_t beep(std::uint16_t frequency, double seconds) {
    if (!sound_enabled) return sound_enabled;
    // Narrowed to single precision and multiplied by a single-precision
    // 1000, then truncated: 0.1 s gives 100 ms, 1.0 s gives 1000 ms.
    const float milliseconds = static_cast<float>(seconds) * 1000.0f;
    std::uint32_t duration_ms = 0;
    if (milliseconds >= static_cast<float>(std::numeric_limits<std::uint32_t>::max()))
        duration_ms = std::numeric_limits<std::uint32_t>::max();
    else if (milliseconds > 0.0f)  // false for a negative or NaN duration
        duration_ms = static_cast<std::uint32_t>(milliseconds);
    platform::tones().play(frequency, duration_ms);
    return sound_enabled;
}

}  // namespace console
