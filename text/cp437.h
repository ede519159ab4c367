// Code page 437, the character set of the PC's screen, keyboard and file
// names. Every text the editor handles is a string of code page 437 bytes;
// this table converts them to and from Unicode at the edges (window text
// input, file names on disk, the terminal) and turns the UTF-8 literals of
// the source into code page 437 at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/utf8.h"

namespace platform {

// Unicode code points of the bytes 0x80-0xFF; 0x00-0x7F are ASCII.
inline constexpr std::array<char32_t, 128> cp437_high = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// The glyphs the PC shows for the control codes 0x01-0x1F and 0x7F, used
// where a code page 437 byte must be shown as a Unicode character.
inline constexpr std::array<char32_t, 32> cp437_low_glyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// The Unicode character of a code page 437 byte (control codes as such).
constexpr char32_t cp437_to_unicode(std::uint8_t byte) {
    return byte < 0x80 ? char32_t{byte} : cp437_high[byte - 0x80u];
}

// The code page 437 byte of a Unicode character, if code page 437 has it.
constexpr std::optional<std::uint8_t> unicode_to_cp437(char32_t code) {
    if (code < 0x80) return static_cast<std::uint8_t>(code);
    for (std::size_t i = 0; i < cp437_high.size(); ++i)
        if (cp437_high[i] == code) return static_cast<std::uint8_t>(0x80 + i);
    return std::nullopt;
}

// UTF-8 text to code page 437; nullopt when a character has no code page 437
// byte or the UTF-8 is malformed.
std::optional<std::string> utf8_to_cp437(std::string_view utf8);
// UTF-8 text (a host's file name, say) as the screen can show it: each
// character code page 437 lacks, and each byte that is no UTF-8, as '?'.
std::string utf8_for_screen(std::string_view utf8);
// Code page 437 text to UTF-8 (bytes 0x00-0x7F unchanged).
std::string cp437_to_utf8(std::string_view cp437);

// A string literal converted to code page 437 at compile time, so that the
// source keeps readable Spanish: cp437_literal<"Edición">.
template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
    }
};

template <Utf8Literal utf8>
struct Cp437Literal {
    // constexpr rather than consteval: clang 14 refuses a consteval call in
    // a static member's initializer; `value` is constexpr, so the conversion
    // (and its error) still happens at compile time.
    static constexpr auto convert() {
        struct Result {
            std::array<char, sizeof(utf8.bytes)> bytes{};
            std::size_t size = 0;
        } result;
        const std::string_view text(utf8.bytes, sizeof(utf8.bytes) - 1);
        std::size_t pos = 0;
        while (pos < text.size()) {
            const auto byte = unicode_to_cp437(decode_utf8(text, pos));
            if (!byte) throw "character not in code page 437";  // compile-time error
            result.bytes[result.size++] = static_cast<char>(*byte);
        }
        return result;
    }
    static constexpr auto value = convert();
    static constexpr std::string_view view{value.bytes.data(), value.size};
};

}  // namespace platform

// "Edición"_cp437 is the code page 437 text of the literal, as a
// std::string_view with static storage.
template <platform::Utf8Literal utf8>
consteval std::string_view operator""_cp437() {
    return platform::Cp437Literal<utf8>::view;
}
