/*
 * Queues the keys a pointer action stands for and drains them before reading input again.
 */
#include "console/mouse_keys.h"

#include <cstdlib>

namespace console {

KeyCode MouseKeys::read_key() {
    while (pending_.empty()) {
        const InputEvent event = read_input();
        if (event.is_key()) return event.key;
        for (const KeyCode key : translator_(event.pointer)) pending_.push_back(key);
    }
    // Queued keys bypass read_input's own recording of last_key, so it is set here.
    last_key = pending_.front();
    pending_.pop_front();
    return last_key;
}

KeyCode MouseKeys::wait_for_key_in(KeyList list) {
    for (;;) {
        const KeyCode key = read_key();
        if (key_in_list(key, list) != 0) return key;
        reject_key();
    }
}

std::vector<KeyCode> wheel_as_up_down(const PointerAction& action) {
    if (action.kind != PointerAction::Kind::wheel) return {};
    // The sign picks the key: 2 gives two key_up, -3 three key_down, 0 none.
    return std::vector<KeyCode>(static_cast<std::size_t>(std::abs(action.notches)),
                                action.notches > 0 ? key_up : key_down);
}

}  // namespace console
