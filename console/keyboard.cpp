// Keys and tones through the host's key source and tone output. The host
// already delivers an extended key as one KeyCode (0x100 + scan code), where
// the PC's keyboard gave a zero byte and then the scan code.
#include "console/keyboard.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace console {

std::uint8_t sound_enabled = 0;
KeyCode last_key = 0;

namespace {

CloseRequestHandler close_request_handler = nullptr;
DropHandler drop_handler;
bool drop_running = false;
KeyHookHandlers key_hook;
bool hook_running = false;
bool close_running = false;
WaitRefresh wait_refresh;
bool refresh_running = false;

// Sets a flag for as long as the object lives, also when what runs throws
// (a test's script running out).
class Running {
public:
    explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
    ~Running() { flag_ = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    bool& flag_;
};

constexpr int cell_width = 8;
constexpr int cell_height = 16;

// The window's close button is no key: it is answered here (the quit
// question) wherever the editor waits, and the wait goes on.
bool is_close_request(KeyCode key) {
    if (key != platform::key_close_request) return false;
    if (close_request_handler != nullptr) {
        const Running running(close_running);
        close_request_handler();
    }
    return true;
}

// Hands a dropped file to the handler, or refuses it.
void take_drop(const std::string& path) {
    if (!drop_handler || drop_running) {
        reject_key();
        return;
    }
    // The handler may throw (a test's script running out): the wait behind it
    // takes drops again afterwards all the same.
    const Running running(drop_running);
    const DropHandler handler = drop_handler;
    handler(path);
}

// The waits inside a drop's handling or the quit question of the close
// button are not the wait the hook was set for.
bool hook_consulted() {
    return !drop_running && !hook_running && !close_running;
}

// Offers the key to the hook: true when the hook has handled it.
bool hook_takes_key(KeyCode key) {
    if (!key_hook.take_key || !hook_consulted()) return false;
    const Running running(hook_running);
    const auto take = key_hook.take_key;
    return take(key);
}

// A left press that the hook turns into a key, offered to it as a key.
bool hook_takes_press(const PointerAction& action) {
    if (action.kind != PointerAction::Kind::press || !key_hook.key_of_press || !hook_consulted())
        return false;
    KeyCode key = 0;
    {
        const Running running(hook_running);
        const auto key_of = key_hook.key_of_press;
        key = key_of(action.x, action.y);
    }
    return key != 0 && hook_takes_key(key);
}

void refresh_before_wait() {
    if (!wait_refresh || refresh_running) return;
    const Running running(refresh_running);
    const WaitRefresh refresh = wait_refresh;
    refresh();
}

}  // namespace

DropTarget::DropTarget(DropHandler handler) : previous_(std::move(drop_handler)) {
    drop_handler = std::move(handler);
}

DropTarget::~DropTarget() {
    drop_handler = std::move(previous_);
}

KeyHook::KeyHook(KeyHookHandlers handlers) : previous_(std::move(key_hook)) {
    key_hook = std::move(handlers);
}

KeyHook::~KeyHook() {
    key_hook = std::move(previous_);
}

WaitRefresher::WaitRefresher(WaitRefresh refresh) : previous_(std::move(wait_refresh)) {
    wait_refresh = std::move(refresh);
}

WaitRefresher::~WaitRefresher() {
    wait_refresh = std::move(previous_);
}

void set_close_request_handler(CloseRequestHandler handler) {
    close_request_handler = handler;
}

std::optional<base::CellPoint> page_cell_at(int x, int y) {
    if (x < 0 || x >= platform::surface_width || y < 0 || y >= platform::surface_height)
        return std::nullopt;
    const int row = y / cell_height - page_first_cell_row;
    if (row < 0 || row >= page_rows) return std::nullopt;
    return base::CellPoint{row, x / cell_width};
}

InputEvent read_input() {
    for (;;) {
        refresh_before_wait();
        InputEvent event = platform::keys().wait_input();
        if (event.is_key()) {
            if (is_close_request(event.key) || hook_takes_key(event.key)) continue;
            last_key = event.key;
            return event;
        }
        if (event.pointer.kind != PointerAction::Kind::drop) {
            if (hook_takes_press(event.pointer)) continue;
            return event;
        }
        take_drop(event.pointer.path);
    }
}

KeyCode read_key() {
    for (;;) {
        const InputEvent event = read_input();
        if (event.is_key()) return event.key;
    }
}

KeyCode key_in_list(KeyCode key, KeyList list) {
    return std::find(list.begin(), list.end(), key) != list.end() ? key : 0;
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
    // Nor must mouse actions (the text field has no use for them), which
    // pass in silence, or a dropped file, taken as read_input takes it.
    while (platform::keys().key_waiting()) {
        InputEvent event = platform::keys().wait_input();
        if (!event.is_key()) {
            if (event.pointer.kind == PointerAction::Kind::drop) take_drop(event.pointer.path);
            continue;
        }
        const KeyCode key = event.key;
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
