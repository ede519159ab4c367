/*
 * Plays a parsed key script as a stream of input events, walking one token cursor that wait_input
 * and key_waiting share. A mouse token can stand for several pointer actions, so these queue in
 * pending_ and are drained before another token is read. Paths and mouse numbers lie in side lists
 * of the script, each with a cursor that must move in step with its tokens. Once tokens and queue
 * are both used up, calls pass to after_, or the run ends.
 */
#include "host/script_keys.h"

#include <cstdlib>
#include <utility>

#include "host/script_pointer.h"

namespace platform {

ScriptKeys::ScriptKeys(KeyScript script, KeySource* after, Screenshot take_screenshot,
                       ScriptEnd on_end)
    : script_(std::move(script)),
      after_(after),
      take_screenshot_(std::move(take_screenshot)),
      on_end_(std::move(on_end)) {}

// With no path left the token does nothing, whereas wait_input's at() throws when a drop or mouse
// token finds its list too short.
void ScriptKeys::take_next_screenshot() {
    // The screenshot tokens take their paths in order, one each.
    if (next_screenshot_ < script_.screenshot_paths.size())
        take_screenshot_(script_.screenshot_paths[next_screenshot_++]);
}

[[noreturn]] void ScriptKeys::script_ran_out() {
    // The handler may also leave by throwing, which [[noreturn]] allows.
    if (on_end_) on_end_();
    // The end of a script ends the run; a handler that came back cannot
    // supply keys either.
    std::abort();
}

InputEvent ScriptKeys::wait_input() {
    if (after_ != nullptr) after_->end_if_display_lost();
    while (!exhausted()) {
        if (!pending_.empty()) {
            InputEvent event{0, std::move(pending_.front())};
            pending_.pop_front();
            return event;
        }
        const ScriptToken token = script_.tokens[next_++];
        switch (token.kind) {
            case ScriptToken::Kind::key:
                return InputEvent{token.key, {}};
            case ScriptToken::Kind::caps_lock:
                caps_toggled_ = !caps_toggled_;
                break;
            case ScriptToken::Kind::screenshot:
                take_next_screenshot();
                break;
            case ScriptToken::Kind::drop:
                return InputEvent{0, PointerAction{PointerAction::Kind::drop, 0, 0, 0,
                                                   script_.drop_paths.at(next_drop_++)}};
            case ScriptToken::Kind::click:
            case ScriptToken::Kind::drag:
            case ScriptToken::Kind::wheel:
                // The break leads back to the top of the loop, which returns the first queued
                // action. exhausted() counts the queue too, so a click as the last token still
                // delivers its release.
                for (PointerAction& action :
                     pointer_actions_of(token.kind, script_.mouse_tokens.at(next_mouse_++)))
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
        const ScriptToken token = script_.tokens[next_];
        switch (token.kind) {
            // These tokens stay in place for wait_input to consume, so polling again gives the
            // same answer.
            case ScriptToken::Kind::key:
            case ScriptToken::Kind::drop:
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
                take_next_screenshot();
                break;
        }
    }
    if (after_ != nullptr) return after_->key_waiting();
    script_ran_out();
}

bool ScriptKeys::caps_lock() {
    const bool keyboard = after_ != nullptr && after_->caps_lock();
    // Unequal means exactly one of the two is on: a lock already on at the keyboard and toggled
    // once by the script reads as off.
    return keyboard != caps_toggled_;
}

}  // namespace platform
