// Zoomed drawing: a Viewport ties a rectangle of page cells to the pixels
// that show it (the console's pixel area of those cells) and lays a world
// coordinate window over it, so that a glyph can be painted magnified as a
// grid of filled world rectangles whatever the area's size. The display
// cursor and colours are left alone.
#pragma once

#include <cstdint>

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
    base::CellRect cells;     // the page cells shown
    console::PixelArea area;  // their pixels
    WorldWindow window;
};

// A pixel position relative to a viewport's top-left corner.
struct AreaPixel {
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool operator==(const AreaPixel&) const = default;
};

// A viewport over the page rectangle with the default window.
Viewport viewport_new(const base::CellRect& cells);

// Stores the world window (extents must not be 0).
Viewport& viewport_set_window(Viewport& v, const WorldWindow& window);

// The area pixel that shows the world point, clamped into the area.
AreaPixel world_to_pixel(const Viewport& v, float x, float y);

// A rectangle of world coordinates; its corners may be given in any order.
struct WorldRect {
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
};

// Fills the pixels covering the world rectangle, clipped to the area.
Viewport& fill_world_rect(Viewport& v, const WorldRect& rect, console::Colour colour);

}  // namespace editing
