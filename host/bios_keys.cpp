/*
 * Turns a key and the modifier held with it into a KeyCode, and a key's written name into a
 * NamedKey. Named keys come from one constant table, which serves the lookup by number and the
 * search by name; letters and digits are computed from their place on the keyboard. ql_equivalent
 * is a separate last step that callers apply to a finished code, since the lookups return the
 * plain BIOS code. Nothing here keeps state, so calls may come in any order.
 */
#include "host/bios_keys.h"

#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>

#include "text/ascii_case.h"

namespace platform {
namespace {

// Being constexpr, it serves both the table and the case labels of ql_equivalent: extended(0x3B),
// F1 alone, is 0x13B.
constexpr KeyCode extended(unsigned scan_code) {
    return static_cast<KeyCode>(0x100 + scan_code);
}

// One row per named key: the KeyCode alone, with Shift, with Ctrl, with
// Alt; 0 where the BIOS delivers nothing.
struct KeyRow {
    std::string_view name;
    // Indexed by the number of the Modifier, so the four columns must keep that enum's order.
    std::array<KeyCode, 4> codes;
};

// The rows must stand in the order of the NamedKey enumerators: named_key_code uses the key's
// number as the row index, and named_key_from_name casts the index it found back to a key. A key
// added to one of the two alone would shift every key after it.
constexpr std::array<KeyRow, 27> key_rows = {{
    {"Enter", {13, 13, 10, extended(0x1C)}},
    {"Esc", {27, 27, 27, extended(0x01)}},
    {"Space", {32, 32, 32, 32}},
    {"Tab", {9, extended(0x0F), extended(0x94), extended(0xA5)}},
    {"Backspace", {8, 8, 127, extended(0x0E)}},
    {"Ins", {extended(0x52), extended(0x52), extended(0x92), extended(0xA2)}},
    {"Del", {extended(0x53), extended(0x53), extended(0x93), extended(0xA3)}},
    {"Home", {extended(0x47), extended(0x47), extended(0x77), extended(0x97)}},
    {"End", {extended(0x4F), extended(0x4F), extended(0x75), extended(0x9F)}},
    {"PgUp", {extended(0x49), extended(0x49), extended(0x84), extended(0x99)}},
    {"PgDn", {extended(0x51), extended(0x51), extended(0x76), extended(0xA1)}},
    {"Up", {extended(0x48), extended(0x48), extended(0x8D), extended(0x98)}},
    {"Down", {extended(0x50), extended(0x50), extended(0x91), extended(0xA0)}},
    {"Left", {extended(0x4B), extended(0x4B), extended(0x73), extended(0x9B)}},
    {"Right", {extended(0x4D), extended(0x4D), extended(0x74), extended(0x9D)}},
    // F1-F10 run in blocks of ten: alone 0x3B, Shift 0x54, Ctrl 0x5E, Alt 0x68.
    {"F1", {extended(0x3B), extended(0x54), extended(0x5E), extended(0x68)}},
    {"F2", {extended(0x3C), extended(0x55), extended(0x5F), extended(0x69)}},
    {"F3", {extended(0x3D), extended(0x56), extended(0x60), extended(0x6A)}},
    {"F4", {extended(0x3E), extended(0x57), extended(0x61), extended(0x6B)}},
    {"F5", {extended(0x3F), extended(0x58), extended(0x62), extended(0x6C)}},
    {"F6", {extended(0x40), extended(0x59), extended(0x63), extended(0x6D)}},
    {"F7", {extended(0x41), extended(0x5A), extended(0x64), extended(0x6E)}},
    {"F8", {extended(0x42), extended(0x5B), extended(0x65), extended(0x6F)}},
    {"F9", {extended(0x43), extended(0x5C), extended(0x66), extended(0x70)}},
    {"F10", {extended(0x44), extended(0x5D), extended(0x67), extended(0x71)}},
    // F11 and F12 came with the 101-key keyboard and were numbered apart.
    {"F11", {extended(0x85), extended(0x87), extended(0x89), extended(0x8B)}},
    {"F12", {extended(0x86), extended(0x88), extended(0x8A), extended(0x8C)}},
}};

// The scan codes of the letter keys follow the keyboard's rows.
constexpr std::string_view letter_rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
// The scan code of the first letter of each row in letter_rows; the letters after it count up by
// one. The rows need separate starts because the codes jump between them: P is 0x19, but A is
// 0x1E.
constexpr unsigned letter_row_first_scan[] = {0x10, 0x1E, 0x2C};

}  // namespace

std::optional<KeyCode> named_key_code(NamedKey key, Modifier modifier) {
    const KeyCode code =
        key_rows[static_cast<std::size_t>(key)].codes[static_cast<std::size_t>(modifier)];
    if (code == 0) return std::nullopt;
    return code;
}

std::optional<KeyCode> letter_key_code(char letter, Modifier modifier) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 may have.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (upper < 'A' || upper > 'Z') return std::nullopt;
    // Ctrl-C gives 'C' - 'A' + 1 = 3.
    if (modifier == Modifier::ctrl) return static_cast<KeyCode>(upper - 'A' + 1);
    if (modifier != Modifier::alt) return std::nullopt;
    // Alt-S is found at index 1 of the second row: 0x1E + 1 = 0x1F, so the code is 0x11F.
    for (std::size_t row = 0; row < 3; ++row) {
        const auto index = letter_rows[row].find(upper);
        if (index != std::string_view::npos)
            return extended(letter_row_first_scan[row] + static_cast<unsigned>(index));
    }
    return std::nullopt;
}

std::optional<KeyCode> digit_key_code(char digit, Modifier modifier) {
    // The range is checked first because the sum below is meaningful for digits only; Alt-3 gives
    // 0x78 + 2 = 0x7A, so 0x17A.
    if (digit < '0' || digit > '9' || modifier != Modifier::alt) return std::nullopt;
    // Alt-1 is 0x78 ... Alt-9 0x80, and Alt-0 0x81, in the order of the keyboard's row.
    return extended(digit == '0' ? 0x81u : 0x78u + static_cast<unsigned>(digit - '1'));
}

std::optional<NamedKey> named_key_from_name(std::string_view name) {
    for (std::size_t i = 0; i < key_rows.size(); ++i)
        if (same_ignoring_ascii_case(key_rows[i].name, name)) return static_cast<NamedKey>(i);
    return std::nullopt;
}

KeyCode ql_equivalent(KeyCode key) {
    // The codes returned are not themselves cases of this switch, so applying the mapping twice
    // gives the same key as applying it once.
    switch (key) {
        case extended(0x9B):
            return extended(0x47);  // Alt-Left: Home
        case extended(0x9D):
            return extended(0x4F);  // Alt-Right: End
        case extended(0x98):
            return extended(0x49);  // Alt-Up: PgUp
        case extended(0xA0):
            return extended(0x51);  // Alt-Down: PgDn
        case extended(0x74):
            return extended(0x53);  // Ctrl-Right: Del
        case extended(0x73):
            return 8;  // Ctrl-Left: Backspace
        default:
            return key;
    }
}

}  // namespace platform
