// The whole-font view that both programs show: the editor's font display
// and the font tool's picture of a font. The 256 characters stand in a
// 16 x 16 table, the columns labelled 0-15 above it in small 8 x 9 label
// glyphs and the rows labelled 0, 16 ... 240 at its left as three
// characters of an 8 x 16 screen font. This is the one layout of it;
// positions are pixels from the view's top left, which is the left of the
// row labels and the top of the column labels.
#pragma once

#include <array>
#include <cstdint>

#include "base/geometry.h"
#include "font/ql_font.h"

namespace font {

// The 16 small glyphs that label the columns with the numbers 0-15 (10-15
// as two narrow digits in one glyph), top row first.
inline constexpr std::array<QlGlyph, 16> column_label_glyphs = {{
    {0x7E, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x7E},  // 0
    {0x08, 0x18, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x1C},  // 1
    {0x7E, 0x02, 0x02, 0x02, 0x7E, 0x40, 0x40, 0x40, 0x7E},  // 2
    {0x7E, 0x02, 0x02, 0x02, 0x3E, 0x02, 0x02, 0x02, 0x7E},  // 3
    {0x42, 0x42, 0x42, 0x42, 0x7E, 0x02, 0x02, 0x02, 0x02},  // 4
    {0x7E, 0x40, 0x40, 0x40, 0x7E, 0x02, 0x02, 0x02, 0x7E},  // 5
    {0x40, 0x40, 0x40, 0x40, 0x7E, 0x42, 0x42, 0x42, 0x7E},  // 6
    {0x7E, 0x02, 0x02, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // 7
    {0x7E, 0x42, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x7E},  // 8
    {0x7E, 0x42, 0x42, 0x42, 0x7E, 0x02, 0x02, 0x02, 0x7E},  // 9
    {0x4F, 0xC9, 0x49, 0x49, 0x49, 0x49, 0x49, 0x49, 0xEF},  // 10
    {0x44, 0xCC, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0xEE},  // 11
    {0x4F, 0xC1, 0x41, 0x41, 0x4F, 0x48, 0x48, 0x48, 0xEF},  // 12
    {0x4F, 0xC1, 0x41, 0x41, 0x47, 0x41, 0x41, 0x41, 0xEF},  // 13
    {0x49, 0xC9, 0x49, 0x49, 0x4F, 0x41, 0x41, 0x41, 0xE1},  // 14
    {0x4F, 0xC8, 0x48, 0x48, 0x4F, 0x41, 0x41, 0x41, 0xEF},  // 15
}};

inline constexpr int font_view_pitch = 16;       // from one column or row of the table to the next
inline constexpr int font_view_table_left = 40;  // the row labels' three cells and a gap
inline constexpr int font_view_glyph_top = 27;   // under the column labels, on the first row label
inline constexpr int font_view_row_label_top = 24;
inline constexpr int font_view_row_label_digits = 3;
// The view's size: the table's last column ends 8 pixels on, the last row
// label 16 pixels down.
inline constexpr int font_view_width = font_view_table_left + 15 * font_view_pitch + 8;
inline constexpr int font_view_height = font_view_row_label_top + 16 * font_view_pitch;

// The top left of column label `column` (0-15).
constexpr base::PixelPoint column_label_origin(int column) {
    return {0, font_view_table_left + font_view_pitch * column};
}
// The top left of the label of table row `row` (0-15), the number 16 * row.
constexpr base::PixelPoint row_label_origin(int row) {
    return {font_view_row_label_top + font_view_pitch * row, 0};
}
// The top left of the character of `code` (0-255).
constexpr base::PixelPoint glyph_origin(unsigned code) {
    return {font_view_glyph_top + font_view_pitch * static_cast<int>(code / 16),
            font_view_table_left + font_view_pitch * static_cast<int>(code % 16)};
}

}  // namespace font
