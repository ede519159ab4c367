// The PC keys of SDL's key symbols: the keys with names (Enter, the cursor
// keys, F1-F12 ...) and the keypad's cursor keys, which it is with Num Lock
// off. Letters, digits and the characters typed come otherwise.
#pragma once

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <optional>

#include "host/bios_keys.h"

namespace platform {

std::optional<NamedKey> named_key_of(SDL_Keycode sym);
// The keypad's cursor key of the scan code, whatever the Num Lock state.
std::optional<NamedKey> keypad_key_of(SDL_Scancode code);

}  // namespace platform
