// Keys from a key script. The tokens are delivered in order; Caps Lock
// toggles and screenshots are carried out as the editor meets them. When the
// script has run out the keys come from the keyboard that follows it (the
// window), or, on the headless host, the run ends.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "host/host.h"
#include "host/key_script.h"

namespace platform {

class ScriptKeys final : public KeySource {
public:
    using Screenshot = std::function<void(const std::string& path)>;
    using ScriptEnd = std::function<void()>;

    // `after` (not owned, may be null) supplies the keys once the script has
    // run out; without it `on_end` is called at that point and must not return.
    ScriptKeys(KeyScript script, KeySource* after, Screenshot take_screenshot, ScriptEnd on_end);

    // Carries out the pending Caps Lock toggles and screenshots, then
    // returns the next key or pointer action.
    InputEvent wait_input() override;
    // A Caps Lock toggle next in the script is carried out and answers false
    // this once, so that a field polling the keyboard sees the lock change
    // while no key is pressed. Screenshots next in line are written.
    bool key_waiting() override;
    // The script's toggles applied over the keyboard's own state.
    bool caps_lock() override;

private:
    bool exhausted() const { return pending_.empty() && next_ >= script_.tokens.size(); }
    void take_next_screenshot();
    [[noreturn]] void script_ran_out();

    KeyScript script_;
    std::size_t next_ = 0;             // the next token
    std::size_t next_screenshot_ = 0;  // the path of the next screenshot token
    std::size_t next_mouse_ = 0;       // the numbers of the next mouse token
    std::size_t next_drop_ = 0;        // the path of the next drop token
    // The pointer actions of a mouse token not yet delivered.
    std::deque<PointerAction> pending_;
    KeySource* after_;
    Screenshot take_screenshot_;
    ScriptEnd on_end_;
    bool caps_toggled_ = false;
};

}  // namespace platform
