// The window's keyboard and mouse: keys from the window's keyboard as the
// BIOS would deliver them, the characters typed through SDL's text input,
// the Caps Lock state the key events carry, and the mouse and files dropped
// on the window as pointer actions in screen pixels. The keyboard owns the
// window's event wait: every wait sleeps on SDL's event queue (on X11 on the
// display connection itself) with no timeout, so an editor waiting for a key
// costs nothing, and the screen is presented before each sleep.
#pragma once

#include <cstddef>

#include "host/event_keys.h"
#include "window/window_screen.h"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace platform {

class WindowKeyboard final : public EventKeys, public WindowScreen::Listener {
public:
    explicit WindowKeyboard(WindowScreen& screen);
    WindowKeyboard(const WindowKeyboard&) = delete;
    WindowKeyboard& operator=(const WindowKeyboard&) = delete;

    void end_if_display_lost() override;

    // Sleeps until events have arrived that the caller must answer (a key,
    // a Caps Lock change, a redraw), taking every event meanwhile; with
    // timeout_ms >= 0 (a tone's end) for at most that long. Keys typed
    // meanwhile are kept.
    void wait_for_events(int timeout_ms);

    void window_opened() override;
    void window_closing() override;

private:
    void present() override { screen_.present_changes(); }
    // The close request arrives as a key; events of no interest (a redraw,
    // a mouse moving over the window) are handled in the wait, and the
    // sleep goes on.
    void sleep_for_events() override { wait_for_events(-1); }
    bool take_queued_events();
    void handle_event(const SDL_Event& event);
    void handle_key_down(const SDL_KeyboardEvent& key);
    void handle_text(const char* utf8);
    void handle_pointer(const SDL_Event& event);
    void push_key(KeyCode key) { typed_.push_back(InputEvent{key, {}}); }

    WindowScreen& screen_;
    bool swallow_text_ = false;  // the key just delivered also arrives as text: drop that
};

}  // namespace platform
