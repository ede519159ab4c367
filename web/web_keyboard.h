// The page's keyboard and mouse: the page's key events as the BIOS would
// deliver them (the characters as the browser composed them), the Caps Lock
// state every event carries, and the mouse on the canvas and files dropped
// on it as pointer actions in screen pixels. Every wait gives control back
// to the page and sleeps until the page has an event for it: no timer, no
// animation frame, no polling. The screen is presented before each wait.
#pragma once

#include <optional>
#include <string>

#include "host/event_keys.h"
#include "web/web_screen.h"

namespace platform {

class WebKeyboard final : public EventKeys {
public:
    explicit WebKeyboard(WebScreen& screen) : screen_(screen) {}
    WebKeyboard(const WebKeyboard&) = delete;
    WebKeyboard& operator=(const WebKeyboard&) = delete;

    // A key event as the page saw it.
    struct KeyEvent {
        std::string key;   // KeyboardEvent.key: the character composed, or the key's name
        std::string code;  // KeyboardEvent.code: the key's place
        bool shift = false;
        bool ctrl = false;
        bool alt = false;
        bool alt_graph = false;  // AltGr, which types characters
    };
    // The KeyCode the key delivers, or none (it types nothing the editor
    // takes). Exposed for the tests of the translation.
    static std::optional<KeyCode> key_code(const KeyEvent& event);

private:
    void present() override { screen_.present_changes(); }
    // Sleeps until the page has events and takes them all.
    void sleep_for_events() override;
    void take_events();

    WebScreen& screen_;
};

}  // namespace platform
