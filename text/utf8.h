// UTF-8, the host's encoding of text (file names on disk, key scripts, the
// terminal, the characters the desktop types, the font formats' tables):
// the one decoder and the one encoder of the program. The decoder is strict:
// only well-formed UTF-8 decodes, with no overlong form (C0 AF is not '/'),
// no surrogate, nothing above U+10FFFF and no sequence cut short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The length (1-4) of the sequence that the lead byte starts, by its high
// bits; 0 for a byte that starts none (a continuation byte, F8-FF).
constexpr std::size_t utf8_sequence_length(std::uint8_t lead) {
    return lead < 0x80             ? 1
           : (lead & 0xE0) == 0xC0 ? 2
           : (lead & 0xF0) == 0xE0 ? 3
           : (lead & 0xF8) == 0xF0 ? 4
                                   : 0;
}

// True for the bytes 80-BF, which continue a sequence.
constexpr bool is_utf8_continuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The character of the well-formed sequence starting at text[pos], with pos
// moved past it; nullopt, pos unchanged, when the sequence there is
// malformed.
constexpr std::optional<char32_t> next_utf8(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(pos);
    const std::size_t length = utf8_sequence_length(lead);
    if (length == 1) {
        ++pos;
        return lead;
    }
    if (length == 0 || pos + length > text.size()) return std::nullopt;
    // The lead's payload bits, and the first code point that needs this many bytes.
    char32_t code = lead & (0x7Fu >> length);
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    for (std::size_t i = 1; i < length; ++i) {
        if (!is_utf8_continuation(byte(pos + i))) return std::nullopt;
        code = (code << 6) | (byte(pos + i) & 0x3Fu);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    pos += length;
    return code;
}

// The same for text that may hold malformed UTF-8: a malformed sequence
// gives U+FFFD and advances by one byte.
constexpr char32_t decode_utf8(std::string_view text, std::size_t& pos) {
    if (const auto code = next_utf8(text, pos)) return *code;
    ++pos;
    return 0xFFFD;
}

// Appends the UTF-8 form of a code point.
inline void append_utf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The UTF-8 form of a code point.
inline std::string utf8_of(char32_t code) {
    std::string out;
    append_utf8(out, code);
    return out;
}

}  // namespace platform
