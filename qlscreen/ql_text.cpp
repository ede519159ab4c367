#include "qlscreen/ql_text.h"

#include <cstdio>
#include <optional>

#include "fontformats/ql_charset.h"

namespace qlscreen {

namespace {

// One character of a strict UTF-8 text (no overlong forms, no surrogates,
// nothing past U+10FFFF); nullopt for a malformed sequence.
std::optional<char32_t> next_character(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    std::size_t length = 0;
    char32_t value = 0, minimum = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + length > text.size()) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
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

base::Result<std::vector<std::uint8_t>> ql_codes_of_utf8(std::string_view utf8) {
    std::vector<std::uint8_t> codes;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::size_t start = at;
        const auto character = next_character(utf8, at);
        if (!character) {
            char offset[32];
            std::snprintf(offset, sizeof offset, "%zu", start);
            return base::error(std::string("the text is not valid UTF-8 at byte ") + offset);
        }
        if (*character == '\n' || (*character == '\r' && utf8.substr(at, 1) == "\n")) {
            if (*character == '\r') ++at;
            codes.push_back(10);
            continue;
        }
        const auto code = fontformats::ql_of_unicode(*character);
        if (!code)
            return base::error("character " + describe_character(*character) +
                               " is not in the QL character set");
        codes.push_back(*code);
    }
    return codes;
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
