// A QL font as the QL itself takes it (SuperBASIC's CHAR_USE): byte 0 the
// code of the first character, byte 1 the number of characters less one,
// then 9 rows a character, bit 7 the leftmost pixel. A range that runs past
// 255 goes on at 0: the font holds code c when (c - first) AND 255 is at most
// byte 1, and draws it with glyph number (c - first) AND 255. Minerva's
// second ROM font (header 80 9F: codes 128-255 and then 0-31) is such a
// font. The editor's own font is the case first 0, 256 characters (2306
// bytes). This is the one font model of both programs; it knows no screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/result.h"

namespace font {

inline constexpr std::size_t ql_header_size = 2;
inline constexpr std::size_t ql_glyph_rows = 9;
inline constexpr unsigned ql_code_count = 256;
using QlGlyph = std::array<std::uint8_t, ql_glyph_rows>;

struct QlFont {
    std::uint8_t first_code = 0;
    // glyphs[i] is the character of code (first_code + i) AND 255; 1 to 256
    // of them.
    std::vector<QlGlyph> glyphs;
    bool operator==(const QlFont&) const = default;
};

// The place of `code` among the font's glyphs, or nullopt when the font
// does not hold it.
std::optional<std::size_t> glyph_index(const QlFont& font, unsigned code);
// The glyph of a code, or nullopt when the font does not hold the code.
std::optional<QlGlyph> glyph_of(const QlFont& font, unsigned code);
// The code of the font's glyph number `index`.
unsigned code_at(const QlFont& font, std::size_t index);
// The code of the font's last character: below the first when the range wraps.
unsigned last_code(const QlFont& font);
// The `count` codes from `first` as "32-127", or for a range that runs past
// 255 on to 0 as "200-39", in the QL's order.
std::string codes_text(unsigned first, unsigned count);

// The bytes of a QL font file; an error (what is wrong, for a one-line
// message) when the header and the length do not agree.
base::Result<QlFont> parse_ql_font(std::span<const std::uint8_t> bytes);
// The file's bytes: 2 + 9 * count.
std::vector<std::uint8_t> ql_font_bytes(const QlFont& font);

// The font of the codes first to last, going on at 0 past 255 when last is
// below first, each with its glyph from `font` or blank where `font` does
// not hold it.
QlFont font_with_range(const QlFont& font, unsigned first, unsigned last);
// How many of the font's characters have at least one ink pixel.
std::size_t non_blank_count(const QlFont& font);

}  // namespace font
