// Viewports and the world-to-pixel mapping.
#include "editing/viewport.h"

#include <algorithm>

namespace editing {

namespace {

// Truncates toward zero, then clamps into 0 .. size - 1. The clamp is done on
// the double so that far-away world points cannot overflow the conversion;
// anything below 1 (a NaN too) truncates or clamps to 0, and in between the
// conversion itself truncates.
int to_area_pixel(double position, int size) {
    if (!(position >= 1.0)) return 0;
    if (position >= static_cast<double>(size - 1)) return size - 1;
    return static_cast<int>(position);
}

}  // namespace

Viewport viewport_new(const base::CellRect& cells) {
    return {cells, console::pixel_area(cells), WorldWindow{}};
}

Viewport& viewport_set_window(Viewport& v, const WorldWindow& window) {
    v.window = window;
    return v;
}

// The window fields are single precision, the arithmetic is double: the
// magnified cells' shared edges land on the same pixel only when nothing is
// rounded before the final truncation.
base::PixelPoint world_to_pixel(const Viewport& v, float x, float y) {
    const int width = v.area.width();
    const int height = v.area.height();
    const double w = width;
    const double h = height;
    const WorldWindow& window = v.window;
    double vx = (static_cast<double>(x) + window.x_offset) * w / window.x_extent;
    if (window.x_extent < 0.0f) vx += w;
    double vy = -(static_cast<double>(y) + window.y_offset) * h / window.y_extent;
    if (window.y_extent > 0.0f) vy += h;
    return {.row = to_area_pixel(vy - 0.5, height), .col = to_area_pixel(vx - 0.5, width)};
}

Viewport& fill_world_rect(Viewport& v, const WorldRect& rect, console::Colour colour) {
    const base::PixelPoint p1 = world_to_pixel(v, rect.x1, rect.y1);
    const base::PixelPoint p2 = world_to_pixel(v, rect.x2, rect.y2);
    console::fill_area_pixels(v.area,
                              {.top = std::min(p1.row, p2.row),
                               .left = std::min(p1.col, p2.col),
                               .bottom = std::max(p1.row, p2.row),
                               .right = std::max(p1.col, p2.col)},
                              colour);
    return v;
}

}  // namespace editing
