// A keyboard whose keys arrive as events of a desktop (the window's, the
// page's): keys and pointer actions queue in the order they came, and the
// Caps Lock state is the one the events last carried. Each backend supplies
// its presenting and its sleep; every wait presents the screen, then sleeps
// until the backend has taken events, so an editor waiting for a key costs
// nothing.
#pragma once

#include <deque>

#include "host/host.h"

namespace platform {

class EventKeys : public KeySource {
public:
    InputEvent wait_input() final;
    // A poll that finds no key sleeps until something arrives that the
    // polling caller must answer: a key, or a change of the Caps Lock state
    // since the caller last asked for it.
    bool key_waiting() final;
    bool caps_lock() final;

protected:
    // Shows what the editor has drawn since the last time.
    virtual void present() = 0;
    // Sleeps until events have arrived and takes them into typed_ and
    // caps_lock_.
    virtual void sleep_for_events() = 0;

    std::deque<InputEvent> typed_;     // keys and pointer actions, in the order they came
    bool caps_lock_ = false;           // the lock state as the events last told it
    bool caps_lock_reported_ = false;  // the state last answered by caps_lock()
};

}  // namespace platform
