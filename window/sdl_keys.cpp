/*
 * Maps SDL's keys to the BIOS translation's named keys in two separate ways. Keys with a name of
 * their own go by key symbol, the keypad's Enter among them; the keypad's digits and period go by
 * scan code, as the cursor keys printed on them. Neither looks at modifiers or Num Lock, so
 * choosing when the keypad lookup applies is left to the caller.
 */
#include "window/sdl_keys.h"

namespace platform {

std::optional<NamedKey> named_key_of(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return NamedKey::enter;
        case SDLK_ESCAPE:
            return NamedKey::esc;
        case SDLK_TAB:
            return NamedKey::tab;
        case SDLK_BACKSPACE:
            return NamedKey::backspace;
        case SDLK_INSERT:
            return NamedKey::ins;
        case SDLK_DELETE:
            return NamedKey::del;
        case SDLK_HOME:
            return NamedKey::home;
        case SDLK_END:
            return NamedKey::end;
        case SDLK_PAGEUP:
            return NamedKey::pgup;
        case SDLK_PAGEDOWN:
            return NamedKey::pgdn;
        case SDLK_UP:
            return NamedKey::up;
        case SDLK_DOWN:
            return NamedKey::down;
        case SDLK_LEFT:
            return NamedKey::left;
        case SDLK_RIGHT:
            return NamedKey::right;
        default:
            break;
    }
    // SDL numbers F1 to F12 consecutively, and NamedKey must do so too: F5 is SDLK_F1 + 4 and
    // becomes f1 + 4.
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<NamedKey>(static_cast<int>(NamedKey::f1) + (sym - SDLK_F1));
    return std::nullopt;
}

std::optional<NamedKey> keypad_key_of(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_KP_0:
            return NamedKey::ins;
        case SDL_SCANCODE_KP_PERIOD:
            return NamedKey::del;
        case SDL_SCANCODE_KP_1:
            return NamedKey::end;
        case SDL_SCANCODE_KP_2:
            return NamedKey::down;
        case SDL_SCANCODE_KP_3:
            return NamedKey::pgdn;
        case SDL_SCANCODE_KP_4:
            return NamedKey::left;
        case SDL_SCANCODE_KP_6:
            return NamedKey::right;
        case SDL_SCANCODE_KP_7:
            return NamedKey::home;
        case SDL_SCANCODE_KP_8:
            return NamedKey::up;
        case SDL_SCANCODE_KP_9:
            return NamedKey::pgup;
        // Keypad 5 ends here too, having no cursor key, as do the pad's operators and Enter.
        default:
            return std::nullopt;
    }
}

}  // namespace platform
