// The PC keys of the browser's key names (KeyboardEvent.key): the keys with
// names (Enter, the cursor keys, F1-F12 ...), the keypad's among them, which
// the browser names so with Num Lock off. Letters, digits and the
// characters typed come otherwise.
#pragma once

#include <optional>
#include <string_view>

#include "host/bios_keys.h"

namespace platform {

std::optional<NamedKey> named_key_of(std::string_view key);

// The letter 'a'-'z' of a key: its name when that is a Latin letter, else
// the key's place on a US keyboard (KeyboardEvent.code "KeyA"), as a
// layout that types other characters still has letters for Alt and Ctrl.
std::optional<char> letter_of(std::string_view key, std::string_view code);
// The digit '0'-'9' of a key, the same way ("Digit1").
std::optional<char> digit_of(std::string_view key, std::string_view code);

}  // namespace platform
