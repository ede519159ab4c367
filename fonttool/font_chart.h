// A picture of a whole font as the editor's whole-font view shows it
// (font/font_view.h): the 256 characters in a 16 x 16 table, the column
// numbers 0-15 above in the small label glyphs and the row numbers 0, 16 ...
// 240 at the left in the editor's screen font, green labels and light grey
// characters on black, at a whole scale.
#pragma once

#include "base/geometry.h"
#include "font/font_view.h"
#include "font/ql_font.h"
#include "images/png_image.h"

namespace fonttool {

// The picture's size at scale 1, in pixels: the view with a margin of 8
// pixels around it.
inline constexpr int chart_margin = 8;
inline constexpr int chart_width = font::font_view_width + 2 * chart_margin;
inline constexpr int chart_height = font::font_view_height + 2 * chart_margin;
static_assert(chart_width == 304 && chart_height == 296);

// Where the character of a code has its top left pixel at scale 1.
base::PixelPoint chart_glyph_origin(unsigned code);

// The chart of the font (codes it does not hold are blank), each pixel of
// the view `scale` x `scale` pixels of the picture.
platform::IndexedImage font_chart(const font::QlFont& font, int scale);

}  // namespace fonttool
