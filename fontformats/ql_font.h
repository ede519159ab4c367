// A QL font of any range, as SuperBASIC's CHAR_USE takes it: byte 0 the
// code of the first character, byte 1 the number of characters less one,
// then 9 rows a character, bit 7 the leftmost pixel. The editor's own
// font is the case first 0, 256 characters (2306 bytes).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fontformats {

inline constexpr std::size_t ql_glyph_rows = 9;
using QlGlyph = std::array<std::uint8_t, ql_glyph_rows>;

struct QlFont {
    std::uint8_t first_code = 0;
    // glyphs[i] is the character of code first_code + i; 1 to 256 of them,
    // and first_code + glyphs.size() never passes 256.
    std::vector<QlGlyph> glyphs;
};

// The glyph of a code, or nullopt when the font does not hold the code.
std::optional<QlGlyph> glyph_of(const QlFont& font, unsigned code);

// The bytes of a QL font file; nullopt with `error` set (what is wrong, for
// a one-line message) when the header and the length do not agree.
std::optional<QlFont> parse_ql_font(std::span<const std::uint8_t> bytes, std::string& error);
// The file's bytes: 2 + 9 * count.
std::vector<std::uint8_t> ql_font_bytes(const QlFont& font);

// The font of the codes first to last (first <= last <= 255), each with its
// glyph from `font` or blank where `font` does not hold it.
QlFont font_with_range(const QlFont& font, unsigned first, unsigned last);
// The code of the font's last character.
unsigned last_code(const QlFont& font);
// How many of the font's characters have at least one ink pixel.
std::size_t non_blank_count(const QlFont& font);

}  // namespace fontformats
