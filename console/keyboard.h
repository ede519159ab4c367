// Keyboard and sound: keys as KeyCodes, reads restricted to lists of
// accepted keys, the Caps Lock state, and the speaker's tones.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "console/layout.h"
#include "platform/host_factory.h"

namespace console {

using KeyCode = platform::KeyCode;
// A list of accepted keys.
using KeyList = std::span<const KeyCode>;

inline constexpr KeyCode key_backspace = 0x08;
inline constexpr KeyCode key_tab = 0x09;
inline constexpr KeyCode key_enter = 0x0D;
inline constexpr KeyCode key_ctrl_y = 0x19;  // undo and redo
inline constexpr KeyCode key_ctrl_z = 0x1A;
inline constexpr KeyCode key_esc = 0x1B;
inline constexpr KeyCode key_space = 0x20;
inline constexpr KeyCode key_f1 = 0x13B;
inline constexpr KeyCode key_f3 = 0x13D;
inline constexpr KeyCode key_f4 = 0x13E;
inline constexpr KeyCode key_f5 = 0x13F;
inline constexpr KeyCode key_f6 = 0x140;
inline constexpr KeyCode key_f7 = 0x141;
inline constexpr KeyCode key_home = 0x147;
inline constexpr KeyCode key_up = 0x148;
inline constexpr KeyCode key_pgup = 0x149;
inline constexpr KeyCode key_left = 0x14B;
inline constexpr KeyCode key_right = 0x14D;
inline constexpr KeyCode key_end = 0x14F;
inline constexpr KeyCode key_down = 0x150;
inline constexpr KeyCode key_pgdn = 0x151;
inline constexpr KeyCode key_ins = 0x152;
inline constexpr KeyCode key_del = 0x153;

// 1 = tones are played; set by the configuration file and the options menu.
extern std::uint8_t sound_enabled;
// The last key returned by read_key.
extern KeyCode last_key;

// A mouse action or a file dropped on the window; see platform::PointerAction.
using PointerAction = platform::PointerAction;
// A key, or (key 0) a pointer action.
using InputEvent = platform::InputEvent;

// The page cell that shows a screen pixel; nothing for the three cell rows
// above the page and the two below it.
std::optional<base::CellPoint> page_cell_at(int x, int y);

// Waits for the next key or pointer action, for the waits that know what to
// do with the mouse. A key is stored in last_key as read_key does; a pointer
// action leaves last_key alone. A dropped file goes to the drop handler when
// one is set (see DropTarget) and is refused with the rejection tone
// otherwise; either way it is not returned.
InputEvent read_input();

// Waits for a key. A mouse action met on the way is on nothing here and is
// passed over in silence; a dropped file is taken as read_input takes it.
KeyCode read_key();
KeyCode key_in_list(KeyCode key, KeyList list);
KeyCode wait_for_key_in(KeyList list);
KeyCode poll_key_in(KeyList list);
std::uint8_t caps_lock_on();
std::uint8_t beep(std::uint16_t frequency, double seconds);

// The rejection tone for a key an interaction does not accept.
inline void reject_key() {
    beep(50, 0.1);
}

// What the key layer does when the window asks to close: set by the shell
// (the quit question); without one the request is ignored.
using CloseRequestHandler = void (*)();
void set_close_request_handler(CloseRequestHandler handler);

// What the waits that accept a dropped file do with it (the main bar reads
// it as a font). The handler is given the path as the desktop names it
// (UTF-8) and runs at the wait, between two keys, never inside a key's
// handling; a drop that arrives while it runs is refused.
using DropHandler = std::function<void(const std::string& path)>;

// Sets the drop handler for as long as the object lives; the one it
// replaced comes back after it.
class DropTarget {
public:
    explicit DropTarget(DropHandler handler);
    ~DropTarget();
    DropTarget(const DropTarget&) = delete;
    DropTarget& operator=(const DropTarget&) = delete;

private:
    DropHandler previous_;
};

// Keys taken before a wait sees them, for what stands outside the page and
// has keys of its own while certain waits run (the QL strip above the page).
// `take_key` is offered every key read_input reads and returns true for one
// it has handled, which the wait then never sees; `key_of_press` turns a
// left press into a key offered the same way (0 for none), so that a click
// can stand for a key. Neither is consulted while a drop handler or the
// close request handler runs, or while one of them runs.
struct KeyHookHandlers {
    std::function<bool(KeyCode key)> take_key;
    std::function<KeyCode(int x, int y)> key_of_press;
};

// Sets the key hook for as long as the object lives; the one it replaced
// comes back after it.
class KeyHook {
public:
    explicit KeyHook(KeyHookHandlers handlers);
    ~KeyHook();
    KeyHook(const KeyHook&) = delete;
    KeyHook& operator=(const KeyHook&) = delete;

private:
    KeyHookHandlers previous_;
};

// Called by read_input before every wait for input, for what follows the
// program's state outside the page (the QL strip): it sees the state that
// the keys so far have left. Not called while it runs.
using WaitRefresh = std::function<void()>;

// Sets the refresh for as long as the object lives; the one it replaced
// comes back after it.
class WaitRefresher {
public:
    explicit WaitRefresher(WaitRefresh refresh);
    ~WaitRefresher();
    WaitRefresher(const WaitRefresher&) = delete;
    WaitRefresher& operator=(const WaitRefresher&) = delete;

private:
    WaitRefresh previous_;
};

}  // namespace console
