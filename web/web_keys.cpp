/*
 * Turns the browser's two strings for a key, its name and its place, into the keys the BIOS
 * translation works with. Each lookup depends on its arguments alone and gives nullopt when
 * nothing matches, so WebKeyboard::key_code can try the next one. Letters and digits go by the
 * name first and fall back on the place.
 */
#include "web/web_keys.h"

#include <array>
#include <utility>

namespace platform {

std::optional<NamedKey> named_key_of(std::string_view key) {
    static constexpr std::array<std::pair<std::string_view, NamedKey>, 14> names = {{
        {"Enter", NamedKey::enter},
        {"Escape", NamedKey::esc},
        {"Tab", NamedKey::tab},
        {"Backspace", NamedKey::backspace},
        {"Insert", NamedKey::ins},
        {"Delete", NamedKey::del},
        {"Home", NamedKey::home},
        {"End", NamedKey::end},
        {"PageUp", NamedKey::pgup},
        {"PageDown", NamedKey::pgdn},
        {"ArrowUp", NamedKey::up},
        {"ArrowDown", NamedKey::down},
        {"ArrowLeft", NamedKey::left},
        {"ArrowRight", NamedKey::right},
    }};
    for (const auto& [name, named] : names)
        if (key == name) return named;
    // "F1" ... "F12"
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        int number = 0;
        for (const char digit : key.substr(1)) {
            if (digit < '0' || digit > '9') return std::nullopt;
            number = number * 10 + (digit - '0');
        }
        // "F5" gives f1 + 4, which needs f1 to f12 to be consecutive in NamedKey; "F0", "F01" and
        // "F13" give none.
        if (number >= 1 && number <= 12 && key[1] != '0')
            return static_cast<NamedKey>(static_cast<int>(NamedKey::f1) + number - 1);
    }
    return std::nullopt;
}

std::optional<char> letter_of(std::string_view key, std::string_view code) {
    if (key.size() == 1) {
        const char c = key[0];
        if (c >= 'a' && c <= 'z') return c;
        if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    }
    // A Cyrillic letter is two bytes of UTF-8, so it passes the size test by and its place
    // decides: "KeyQ" gives 'q'.
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<char>(code[3] - 'A' + 'a');
    return std::nullopt;
}

std::optional<char> digit_of(std::string_view key, std::string_view code) {
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return key[0];
    // A French layout's '&' at "Digit1" still gives '1'.
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
        return code[5];
    return std::nullopt;
}

}  // namespace platform
