#include "platform/script_keys.h"

#include <cstdlib>
#include <utility>

#include "platform/script_pointer.h"

namespace platform {

ScriptKeys::ScriptKeys(std::vector<ScriptToken> tokens, KeySource* after,
                       Screenshot take_screenshot, ScriptEnd on_end)
    : tokens_(std::move(tokens)),
      after_(after),
      take_screenshot_(std::move(take_screenshot)),
      on_end_(std::move(on_end)) {}

[[noreturn]] void ScriptKeys::script_ran_out() {
    if (on_end_) on_end_();
    // The end of a script ends the run; a handler that came back cannot
    // supply keys either.
    std::abort();
}

InputEvent ScriptKeys::wait_input() {
    while (!exhausted()) {
        if (!pending_.empty()) {
            InputEvent event{0, std::move(pending_.front())};
            pending_.pop_front();
            return event;
        }
        const ScriptToken& token = tokens_[next_++];
        switch (token.kind) {
            case ScriptToken::Kind::key:
                return InputEvent{token.key, {}};
            case ScriptToken::Kind::caps_lock:
                caps_toggled_ = !caps_toggled_;
                break;
            case ScriptToken::Kind::screenshot:
                take_screenshot_(token.path);
                break;
            case ScriptToken::Kind::click:
            case ScriptToken::Kind::drag:
            case ScriptToken::Kind::wheel:
                for (PointerAction& action : pointer_actions_of(token))
                    pending_.push_back(std::move(action));
                break;
        }
    }
    if (after_ != nullptr) return after_->wait_input();
    script_ran_out();
}

bool ScriptKeys::key_waiting() {
    if (!pending_.empty()) return true;
    while (!exhausted()) {
        const ScriptToken& token = tokens_[next_];
        switch (token.kind) {
            case ScriptToken::Kind::key:
            case ScriptToken::Kind::click:
            case ScriptToken::Kind::drag:
            case ScriptToken::Kind::wheel:
                return true;
            case ScriptToken::Kind::caps_lock:
                ++next_;
                caps_toggled_ = !caps_toggled_;
                return false;
            case ScriptToken::Kind::screenshot:
                ++next_;
                take_screenshot_(token.path);
                break;
        }
    }
    if (after_ != nullptr) return after_->key_waiting();
    script_ran_out();
}

bool ScriptKeys::caps_lock() {
    const bool keyboard = after_ != nullptr && after_->caps_lock();
    return keyboard != caps_toggled_;
}

}  // namespace platform
