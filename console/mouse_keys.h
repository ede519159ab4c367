// The mouse as keys. A wait that has a use for the mouse owns a MouseKeys:
// each pointer action it meets is handed to the wait's translator, which
// says which keys the action stands for (the wheel's Up and Down, a click's
// moves and choice), and those keys are then delivered one by one exactly
// as if typed, so that a screen follows the same drawing and rules whatever
// the input. A pointer action is translated only once every key of the one
// before it has been handled, so the translator sees the state they left.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "console/keyboard.h"

namespace console {

class MouseKeys {
public:
    using Translator = std::function<std::vector<KeyCode>(const PointerAction& action)>;
    explicit MouseKeys(Translator translator) : translator_(std::move(translator)) {}

    // The next key, typed or translated; becomes last_key as read_key's do.
    KeyCode read_key();
    // As console::wait_for_key_in: a key not in the list is refused with the
    // rejection tone. An action the translator turns into no key is on
    // nothing and passes in silence.
    KeyCode wait_for_key_in(KeyList list);

private:
    Translator translator_;
    std::deque<KeyCode> pending_;
};

// The wheel as Up (away from the user) and Down, one key a notch; nothing
// for any other action.
std::vector<KeyCode> wheel_as_up_down(const PointerAction& action);

}  // namespace console
