// Pixel areas: a rectangle of page cells addressed pixel by pixel, for
// drawing finer than whole cells (the zoomed glyph editor, the font
// display). An area's left edge lies on a cell edge, so its 8-pixel groups
// are the screen's. Drawing here leaves the display cursor and colours alone.
#pragma once

#include <cstdint>

#include "console/colour.h"
#include "console/layout.h"

namespace console {

// The screen pixels of a page rectangle: area pixel (x, y) is screen pixel
// (left + x, top + y).
struct PixelArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelArea&) const = default;
};

// An inclusive rectangle of area pixels, x1 <= x2 and y1 <= y2.
struct PixelBox {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    bool operator==(const PixelBox&) const = default;
};

// The pixels showing the cells, on the cell geometry of the page.
PixelArea pixel_area(const base::CellRect& cells);

// Fills the box's pixels, clipped to the area and to the screen.
void fill_area_pixels(const PixelArea& area, const PixelBox& box, Colour colour);

// Sets to `colour` the pixels of 8-pixel group `group` (area pixels 8 x
// group ... + 7) of area row `row` whose mask bit is 1, bit 7 leftmost; the
// other pixels keep their colours. Groups outside the area or the screen
// are skipped.
void paint_area_group(const PixelArea& area, int group, int row, std::uint8_t mask, Colour colour);

}  // namespace console
