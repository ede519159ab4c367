/*
 * Serves keys from the queue, presenting before every sleep so that drawing is visible during the
 * wait.
 */
#include "host/event_keys.h"

#include <utility>

namespace platform {

InputEvent EventKeys::wait_input() {
    while (typed_.empty()) {
        present();
        sleep_for_events();
    }
    InputEvent event = std::move(typed_.front());
    typed_.pop_front();
    return event;
}

bool EventKeys::key_waiting() {
    while (typed_.empty()) {
        present();
        // Until caps_lock() acknowledges the change, polls on an empty queue return without
        // sleeping.
        if (caps_lock_ != caps_lock_reported_) return false;
        sleep_for_events();
    }
    return true;
}

bool EventKeys::caps_lock() {
    caps_lock_reported_ = caps_lock_;
    return caps_lock_;
}

}  // namespace platform
