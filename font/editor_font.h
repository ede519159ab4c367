// The editor's font: one QL font of all 256 characters from code 0. A
// partial font read is held so, the codes it lacks blank; its own range is
// kept in font_origin (font/font_origin.h) for saving it back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/result.h"
#include "font/ql_font.h"

namespace font {

inline constexpr std::size_t editor_font_size = ql_header_size + ql_code_count * ql_glyph_rows;
static_assert(editor_font_size == 2306, "a QL font of 256 characters is 2306 bytes");

// The one font of the editor, 256 blank characters from code 0 at start.
// It holds those 256 characters for the whole run: only a font of them is
// ever put in its place.
extern QlFont font_image;

// 256 blank characters from code 0.
QlFont blank_editor_font();
// Whether the font is one the editor takes: 256 characters from code 0.
bool is_editor_font(const QlFont& font);
// The glyph of `code` (0-255) in font_image, to read or change in place.
QlGlyph& editor_glyph(unsigned code);

// The font of a native file's bytes: exactly 2306 bytes beginning 0x00 0xFF;
// anything else is an error saying what is wrong.
base::Result<QlFont> parse_editor_font(std::span<const std::uint8_t> bytes);

}  // namespace font
