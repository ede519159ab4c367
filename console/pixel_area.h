// Pixel areas: a rectangle of page cells addressed pixel by pixel, for
// drawing finer than whole cells (the zoomed glyph editor, the font
// display). An area's left edge lies on a cell edge, so its 8-pixel groups
// are the screen's. Drawing here leaves the display cursor and colours alone.
#pragma once

#include <cstdint>

#include "console/colour.h"
#include "console/layout.h"

namespace console {

// An area is the rectangle of screen pixels showing some page cells; area
// pixel (row, col) is screen pixel (area.top + row, area.left + col).

// The screen pixels showing the cells, on the cell geometry of the page.
base::PixelRect pixel_area(const base::CellRect& cells);

// Fills the pixels of `box`, given in area pixels, clipped to the area and
// to the screen.
void fill_area_pixels(const base::PixelRect& area, const base::PixelRect& box, Colour colour);

// Sets to `colour` the pixels of 8-pixel group `group` (area pixels 8 x
// group ... + 7) of area row `row` whose mask bit is 1, bit 7 leftmost; the
// other pixels keep their colours. Groups outside the area or the screen
// are skipped.
void paint_area_group(const base::PixelRect& area, int group, int row, std::uint8_t mask,
                      Colour colour);

}  // namespace console
