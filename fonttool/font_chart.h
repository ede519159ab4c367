// A picture of a whole font as the editor's whole-font view shows it: the
// 256 characters in a 16 x 16 table, the column numbers 0-15 above in the
// editor's small label glyphs and the row numbers 0, 16 ... 240 at the left
// in its screen font, green labels and light grey characters on black, at
// a whole scale.
#pragma once

#include "font/ql_font.h"
#include "platform/png_image.h"

namespace fonttool {

// The picture's size at scale 1, in pixels: the view's labels and table
// with a margin of 8 pixels around them.
inline constexpr int chart_width = 304;
inline constexpr int chart_height = 296;

// Where the character of a code has its top left pixel at scale 1.
struct ChartPoint {
    int x, y;
};
ChartPoint chart_glyph_origin(unsigned code);

// The chart of the font (codes it does not hold are blank), each pixel of
// the view `scale` x `scale` pixels of the picture.
platform::IndexedImage font_chart(const font::QlFont& font, int scale);

}  // namespace fonttool
