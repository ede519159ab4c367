#include "qlscreen/ql_charset.h"

#include <array>
#include <cstdio>

namespace qlscreen {

namespace {

// Codes 0x80-0xBF; 0 where a code has no character.
constexpr std::array<char32_t, 64> upper_half = {
    0x00E4, 0x00E3, 0x00E5, 0x00E9, 0x00F6, 0x00F5, 0x00F8, 0x00FC,  // 0x80
    0x00E7, 0x00F1, 0x00E6, 0x0153, 0x00E1, 0x00E0, 0x00E2, 0x00EB,  // 0x88
    0x00E8, 0x00EA, 0x00EF, 0x00ED, 0x00EC, 0x00EE, 0x00F3, 0x00F2,  // 0x90
    0x00F4, 0x00FA, 0x00F9, 0x00FB, 0x00DF, 0x00A2, 0x00A5, 0x0060,  // 0x98
    0x00C4, 0x00C3, 0x00C5, 0x00C9, 0x00D6, 0x00D5, 0x00D8, 0x00DC,  // 0xA0
    0x00C7, 0x00D1, 0x00C6, 0x0152, 0x03B1, 0x03B4, 0x03B8, 0x03BB,  // 0xA8
    0x00B5, 0x03C0, 0x03C6, 0x00A1, 0x00BF, 0x0000, 0x00A7, 0x00A4,  // 0xB0
    0x00AB, 0x00BB, 0x00B0, 0x00F7, 0x2190, 0x2192, 0x2191, 0x2193,  // 0xB8
};

// Second characters read as a code whose first one is in the table above.
struct Alias {
    char32_t character;
    std::uint8_t code;
};
// These work one way only: U+03BC gives 0xB0, but 0xB0 gives back the table's U+00B5, and U+03D5
// comes back from 0xB2 as U+03C6.
constexpr std::array<Alias, 2> aliases = {{{0x03BC, 0xB0}, {0x03D5, 0xB2}}};

constexpr char32_t pound_sign = 0x00A3;
constexpr char32_t copyright_sign = 0x00A9;

// One character of a strict UTF-8 text (no overlong forms, no surrogates,
// nothing past U+10FFFF); nullopt for a malformed sequence.
std::optional<char32_t> next_character(std::string_view text, std::size_t& at) {
    // Plain char may be signed; without the cast a byte such as 0xC3 could turn negative and miss
    // the lead ranges below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    std::size_t length = 0;
    char32_t value = 0, minimum = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // 0xC0 and 0xC1 are left out because they could start only overlong forms. Bytes C3 A9
        // give 3, then (3 << 6) | 0x29 = 0xE9.
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // Must come before the loop, which would otherwise read past the end of a sequence cut short.
    if (at + length > text.size()) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // The minimum catches longer overlong forms: E0 80 80 decodes to 0, below 0x800.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    at += length;
    return value;
}

}  // namespace

std::string utf8_of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+2190 becomes E2 86 90: the top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::optional<char32_t> unicode_of_ql_code(std::uint8_t code) {
    // Tested before the ASCII range, which would return 0x60 as a backquote.
    if (code == 0x60) return pound_sign;
    if (code == 0x7F) return copyright_sign;
    if (code >= 0x20 && code < 0x7F) return code;
    if (code >= 0x80 && code <= 0xBF && upper_half[code - 0x80u] != 0)
        return upper_half[code - 0x80u];
    return std::nullopt;
}

std::optional<std::uint8_t> ql_code_of(char32_t character) {
    if (character == pound_sign) return std::uint8_t{0x60};
    if (character == copyright_sign) return std::uint8_t{0x7F};
    // The backquote is kept out so that it reaches the table, where it sits at 0x9F.
    if (character >= 0x20 && character < 0x7F && character != 0x60)
        return static_cast<std::uint8_t>(character);
    // The zero test keeps U+0000 from matching the empty entry at 0xB5.
    for (std::size_t i = 0; i < upper_half.size(); ++i)
        if (upper_half[i] != 0 && upper_half[i] == character)
            return static_cast<std::uint8_t>(0x80 + i);
    for (const Alias& alias : aliases)
        if (alias.character == character) return alias.code;
    return std::nullopt;
}

QlText ql_codes_of_utf8(std::string_view utf8) {
    QlText text;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::size_t start = at;
        const auto character = next_character(utf8, at);
        if (!character) {
            char offset[32];
            std::snprintf(offset, sizeof offset, "%zu", start);
            text.error = std::string("the text is not valid UTF-8 at byte ") + offset;
            text.codes.clear();
            return text;
        }
        // The position is already past the CR here, so the next byte decides; a CR without LF goes
        // on to the lookup, has no code and ends in an error.
        if (*character == '\n' || (*character == '\r' && utf8.substr(at, 1) == "\n")) {
            if (*character == '\r') ++at;
            text.codes.push_back(10);
            continue;
        }
        const auto code = ql_code_of(*character);
        if (!code) {
            text.error =
                "character " + describe_character(*character) + " is not in the QL character set";
            // Codes gathered before the failure are dropped, so a caller never gets part of a text
            // along with an error.
            text.codes.clear();
            return text;
        }
        text.codes.push_back(*code);
    }
    return text;
}

std::string describe_character(char32_t character) {
    char code_point[16];
    std::snprintf(code_point, sizeof code_point, "U+%04X", static_cast<unsigned>(character));
    // A control character is named by its code point alone, so that the
    // message stays on one line.
    if (character < 0x20 || (character >= 0x7F && character < 0xA0)) return code_point;
    return "\"" + utf8_of(character) + "\" (" + code_point + ")";
}

}  // namespace qlscreen
