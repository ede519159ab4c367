/*
 * Plays a parsed script as a source of keys, carrying out the Caps Lock and screenshot tokens it
 * meets on the way to the next key. wait_key and key_waiting share the position next_, so a poll
 * can use up tokens that a later read then no longer sees. After the last token both turn to
 * after_, or end the run when there is none.
 */
#include "platform/script_keys.h"

#include <cstdlib>
#include <utility>

namespace platform {

ScriptKeys::ScriptKeys(KeyScript script, KeySource* after, Screenshot take_screenshot,
                       ScriptEnd on_end)
    : script_(std::move(script)),
      after_(after),
      take_screenshot_(std::move(take_screenshot)),
      on_end_(std::move(on_end)) {}

void ScriptKeys::take_next_screenshot() {
    // The screenshot tokens take their paths in order, one each.
    if (next_screenshot_ < script_.screenshot_paths.size())
        take_screenshot_(script_.screenshot_paths[next_screenshot_++]);
}

[[noreturn]] void ScriptKeys::script_ran_out() {
    if (on_end_) on_end_();
    // The end of a script ends the run; a handler that came back cannot
    // supply keys either.
    std::abort();
}

KeyCode ScriptKeys::wait_key() {
    while (!exhausted()) {
        const ScriptToken token = script_.tokens[next_++];
        switch (token.kind) {
            case ScriptToken::Kind::key:
                return token.key;
            case ScriptToken::Kind::caps_lock:
                caps_toggled_ = !caps_toggled_;
                break;
            case ScriptToken::Kind::screenshot:
                take_next_screenshot();
                break;
        }
    }
    if (after_ != nullptr) return after_->wait_key();
    script_ran_out();
}

bool ScriptKeys::key_waiting() {
    while (!exhausted()) {
        const ScriptToken token = script_.tokens[next_];
        switch (token.kind) {
            case ScriptToken::Kind::key:
                // The key stays in place, so polling again gives the same answer until wait_key
                // takes it.
                return true;
            case ScriptToken::Kind::caps_lock:
                ++next_;
                caps_toggled_ = !caps_toggled_;
                // Answering false here lets a polling caller see the changed lock before the next
                // key; its next poll goes on with the following token.
                return false;
            case ScriptToken::Kind::screenshot:
                ++next_;
                take_next_screenshot();
                break;
        }
    }
    if (after_ != nullptr) return after_->key_waiting();
    script_ran_out();
}

bool ScriptKeys::caps_lock() {
    const bool keyboard = after_ != nullptr && after_->caps_lock();
    // The toggles invert the keyboard's own lock: with that on, one <CapsLock> reads as off.
    return keyboard != caps_toggled_;
}

}  // namespace platform
