// Zoomed drawing: a Viewport ties a rectangle of page cells to the pixels
// that show it and lays a world coordinate window over it, so that a glyph
// can be painted magnified as a grid of filled world rectangles whatever the
// area's size. Beside it stand the two pixel primitives everything here ends
// in. All drawing goes straight to the graphics screen; the display cursor
// and colours are left alone.
#pragma once

#include <cstdint>
#include <memory>

namespace editing {

struct Viewport {
    std::int16_t left = 0;    // pixel column of the left edge = 8 x left_col
    std::int16_t top = 0;     // pixel row of the top edge = 48 + 16 x top_row
    std::int16_t width = 0;   // pixels across = 8 x (right_col - left_col + 1)
    std::int16_t height = 0;  // pixels down = 16 x (bottom_row - top_row + 1)
    float x_extent = 100.0f;  // world units across the width; negative mirrors x
    float y_extent = 100.0f;  // world units down the height; positive: y grows upward
    float x_offset = 0.0f;    // added to every world x before scaling
    float y_offset = 0.0f;    // added to every world y before scaling
    std::uint8_t top_row = 0;
    std::uint8_t bottom_row = 0;
    std::uint8_t left_col = 0;
    std::uint8_t right_col = 0;
};

// A pixel position relative to a viewport's top-left corner.
struct AreaPixel {
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool operator==(const AreaPixel&) const = default;
};

// A viewport over the page rectangle with the default window (100, 100, 0,
// 0); null when memory is exhausted.
std::unique_ptr<Viewport> viewport_new(int top_row, int left_col, int bottom_row, int right_col);

// Stores the world window (extents must not be 0).
Viewport& viewport_set_window(Viewport& v, float x_extent, float y_extent, float x_offset,
                              float y_offset);

// The area pixel that shows the world point, clamped into the area.
AreaPixel world_to_pixel(const Viewport& v, float x, float y);

// Fills the pixels covering the world rectangle with corners (x1, y1) and
// (x2, y2), given in any order, clipped to the area.
Viewport& fill_world_rect(Viewport& v, float x1, float y1, float x2, float y2, std::uint8_t colour);

// Fills screen pixel columns x1..x2 of rows y1..y2, both inclusive (x1 <= x2,
// y1 <= y2); pixels off the screen are skipped.
void fill_pixel_rect(int x1, int y1, int x2, int y2, std::uint8_t colour);

// Sets to `colour` the pixels of group `byte_col` (pixels 8 x byte_col ...
// + 7) of screen row `pixel_row` whose mask bit is 1 (bit 7 leftmost); the
// others keep their colours.
void paint_byte_mask(int byte_col, int pixel_row, std::uint8_t mask, std::uint8_t colour);

}  // namespace editing
