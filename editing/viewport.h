// Zoomed drawing: a Viewport ties a rectangle of page cells to the pixels
// that show it (the console's pixel area of those cells) and lays a world
// coordinate window over it, so that a glyph can be painted magnified as a
// grid of filled world rectangles whatever the area's size. The display
// cursor and colours are left alone.
#pragma once

#include "console/colour.h"
#include "console/layout.h"
#include "console/pixel_area.h"

namespace editing {

// The world coordinates laid over a viewport's area.
struct WorldWindow {
    float x_extent = 100.0f;  // world units across the width; negative mirrors x
    float y_extent = 100.0f;  // world units down the height; positive: y grows upward
    float x_offset = 0.0f;    // added to every world x before scaling
    float y_offset = 0.0f;    // added to every world y before scaling
};

struct Viewport {
    base::CellRect cells;  // the page cells shown
    base::PixelRect area;  // their screen pixels
    WorldWindow window;
};

// A viewport over the page rectangle with the default window.
Viewport viewport_new(const base::CellRect& cells);

// Stores the world window (extents must not be 0).
Viewport& viewport_set_window(Viewport& v, const WorldWindow& window);

// The area pixel (relative to the area's top-left corner) that shows the
// world point, clamped into the area.
base::PixelPoint world_to_pixel(const Viewport& v, float x, float y);

// A rectangle of world coordinates; its corners may be given in any order.
// It stays in single-precision floats: a magnified cell's edges are
// fractions of a pixel, and which pixel an edge lands on depends on
// truncating the exact product (see world_to_pixel), so it cannot be a
// base::PixelRect until it is mapped.
struct WorldRect {
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
};

// Fills the pixels covering the world rectangle, clipped to the area.
Viewport& fill_world_rect(Viewport& v, const WorldRect& rect, console::Colour colour);

}  // namespace editing
