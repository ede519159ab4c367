#include "window/window_keyboard.h"

#include <SDL.h>
#include <poll.h>

#include <cerrno>
#include <string_view>

#include "host/bios_keys.h"
#include "text/cp437.h"
#include "window/sdl_keys.h"

namespace platform {

WindowKeyboard::WindowKeyboard(WindowScreen& screen) : screen_(screen) {}

void WindowKeyboard::window_opened() {
    SDL_StartTextInput();
    caps_lock_ = caps_lock_reported_ = (SDL_GetModState() & KMOD_CAPS) != 0;
}

void WindowKeyboard::window_closing() {
    SDL_StopTextInput();
}

void WindowKeyboard::end_if_display_lost() {
    if (XConnection* x = screen_.x_connection()) x->end_if_lost();
}

// Takes the events in SDL's queue as it stands (SDL_PollEvent would ask the
// display again for every event). True when they gave the waiting caller
// something to answer: a key, a Caps Lock change or something to redraw; a
// key's release or a pointer moving over the window gives nothing.
bool WindowKeyboard::take_queued_events() {
    const std::size_t typed_before = typed_.size();
    const bool caps_lock_before = caps_lock_;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        handle_event(event);
    return typed_.size() != typed_before || caps_lock_ != caps_lock_before ||
           screen_.needs_redraw();
}

// On X11 the wait sleeps on the display connection itself and lets SDL read
// what has come only when something has: SDL_WaitEvent would, besides asking
// the display again and again, send a wakeup message to the window from a
// second connection for every event it reads while it waits, and one that
// the server meets after the window has gone (the program quitting right
// after a key) is a fatal X error. Elsewhere SDL_WaitEvent it is.
void WindowKeyboard::wait_for_events(int timeout_ms) {
    if (!screen_.is_open()) {
        // No window, no events: the wait is only a sleep (and never a spin).
        SDL_Delay(timeout_ms < 0 ? 100u : static_cast<Uint32>(timeout_ms));
        return;
    }
    XConnection* const x_connection = screen_.x_connection();
    if (x_connection == nullptr) {
        SDL_Event event;
        const int got =
            timeout_ms < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout_ms);
        if (got != 0) {
            handle_event(event);
            take_queued_events();
        } else if (timeout_ms < 0) {
            SDL_Delay(100);  // a broken queue: do not spin
        }
        return;
    }
    // Events Xlib read while requests were flushed (presenting reads what
    // has come) go to SDL before the poll below sleeps: nothing may wait
    // unseen in Xlib's queue then, but a key's release held back on purpose.
    // No display call comes between this and the poll (handling an event
    // that calls the display, as the full-screen key does, asks for a redraw
    // and so ends the wait first).
    if (x_connection->has_queued_events()) SDL_PumpEvents();
    for (;;) {
        if (take_queued_events()) return;
        pollfd connection{x_connection->socket(), POLLIN, 0};
        const int ready = poll(&connection, 1, timeout_ms);
        if (ready == 0) return;  // the time is up
        if (ready < 0 && errno != EINTR) {
            SDL_Delay(100);
            return;
        }
        if (timeout_ms >= 0) {
            SDL_PumpEvents();
            take_queued_events();
            return;
        }
        // A key's release alone is left for SDL to read with the next event.
        if (ready > 0 && x_connection->holds_only_a_key_release()) continue;
        SDL_PumpEvents();
    }
}

void WindowKeyboard::handle_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            push_key(key_close_request);
            break;
        case SDL_KEYDOWN:
            // Every key event carries the lock state, the Caps Lock key's own
            // press already toggled.
            caps_lock_ = (event.key.keysym.mod & KMOD_CAPS) != 0;
            handle_key_down(event.key);
            break;
        case SDL_KEYUP:
            caps_lock_ = (event.key.keysym.mod & KMOD_CAPS) != 0;
            break;
        case SDL_TEXTINPUT:
            handle_text(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            handle_pointer(event);
            break;
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
            if (event.type == SDL_DROPFILE && event.drop.file != nullptr)
                typed_.push_back(InputEvent{
                    0, PointerAction{PointerAction::Kind::drop, 0, 0, 0, event.drop.file}});
            SDL_free(event.drop.file);  // SDL hands the text over to the receiver
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                    screen_.request_redraw();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // The lock may have changed while another window had the
                    // keyboard; SDL has read the keyboard's state again.
                    caps_lock_ = (SDL_GetModState() & KMOD_CAPS) != 0;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void WindowKeyboard::handle_key_down(const SDL_KeyboardEvent& key) {
    swallow_text_ = false;
    const Uint16 mod = key.keysym.mod;
    const SDL_Keycode sym = key.keysym.sym;
    const bool any_alt = (mod & KMOD_ALT) != 0;
    if (any_alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)) {
        // A host key: the editor never sees it. Held down, it toggles once.
        if (key.repeat == 0) screen_.toggle_fullscreen();
        swallow_text_ = true;
        return;
    }
    if (sym == SDLK_CAPSLOCK && (mod & KMOD_SHIFT) != 0) {
        push_key(*named_key_code(NamedKey::ins, Modifier::none));  // the QL's Shift-Caps Lock
        return;
    }
    // AltGr (the right Alt on many layouts) types characters; only the left
    // Alt makes Alt-letters and Alt-digits.
    const Modifier text_key_modifier = (mod & KMOD_LALT) != 0 ? Modifier::alt
                                       : (mod & KMOD_CTRL) != 0 && (mod & KMOD_RALT) == 0
                                           ? Modifier::ctrl
                                           : Modifier::none;
    const Modifier modifier = any_alt                   ? Modifier::alt
                              : (mod & KMOD_CTRL) != 0  ? Modifier::ctrl
                              : (mod & KMOD_SHIFT) != 0 ? Modifier::shift
                                                        : Modifier::none;
    std::optional<KeyCode> code;
    if (auto named = named_key_of(sym)) {
        code = named_key_code(*named, modifier);
    } else if (auto keypad = keypad_key_of(key.keysym.scancode); keypad && (mod & KMOD_NUM) == 0) {
        code = named_key_code(*keypad, modifier);
    } else if (sym >= SDLK_a && sym <= SDLK_z) {
        code = letter_key_code(static_cast<char>(sym), text_key_modifier);
    } else if (sym >= SDLK_0 && sym <= SDLK_9) {
        code = digit_key_code(static_cast<char>(sym), text_key_modifier);
    }
    if (!code) return;  // the character, if any, comes as text input
    push_key(ql_equivalent(*code));
    swallow_text_ = true;
}

void WindowKeyboard::handle_text(const char* utf8) {
    if (swallow_text_) {
        swallow_text_ = false;
        return;
    }
    const std::string_view text(utf8);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = unicode_to_cp437(decode_utf8(text, pos));
        if (byte && *byte != 0) push_key(*byte);  // characters code page 437 lacks are dropped
    }
}

void WindowKeyboard::handle_pointer(const SDL_Event& event) {
    using Kind = PointerAction::Kind;
    const auto push = [this](Kind kind, WindowScreen::PicturePixel at) {
        typed_.push_back(InputEvent{0, PointerAction{kind, at.x, at.y, 0, {}}});
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            // A press on the black bars beside the picture is on nothing.
            const WindowScreen::PicturePixel at =
                screen_.picture_pixel(event.button.x, event.button.y);
            if (event.button.button == SDL_BUTTON_LEFT && at.inside) push(Kind::press, at);
            break;
        }
        case SDL_MOUSEBUTTONUP:
            // A release ends a stroke wherever the button comes up: at the
            // picture's nearest pixel.
            if (event.button.button == SDL_BUTTON_LEFT)
                push(Kind::release, screen_.picture_pixel(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Motion matters only to a drag.
            if ((event.motion.state & SDL_BUTTON_LMASK) != 0)
                push(Kind::motion, screen_.picture_pixel(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            const int notches =
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            if (notches == 0) return;  // a sideways scroll
            typed_.push_back(InputEvent{0, PointerAction{Kind::wheel, 0, 0, notches, {}}});
            break;
        }
        default:
            break;
    }
}

}  // namespace platform
