// Viewports and the world-to-pixel mapping.
#include "editing/viewport.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace editing {

namespace {

constexpr int first_page_pixel_row = 48;  // the page starts three cell rows down

// Truncates toward zero, then clamps into 0 .. size - 1. The clamp is done on
// the double so that far-away world points cannot overflow the conversion.
std::int16_t to_area_pixel(double position, int size) {
    double truncated = std::trunc(position);
    if (std::isnan(truncated)) truncated = 0.0;
    truncated = std::clamp(truncated, 0.0, static_cast<double>(size - 1));
    return static_cast<std::int16_t>(truncated);
}

}  // namespace

std::unique_ptr<Viewport> viewport_new(int top_row, int left_col, int bottom_row, int right_col) {
    std::unique_ptr<Viewport> v(new (std::nothrow) Viewport{});
    if (!v) return nullptr;
    v->left = static_cast<std::int16_t>(8 * left_col);
    v->top = static_cast<std::int16_t>(first_page_pixel_row + 16 * top_row);
    v->width = static_cast<std::int16_t>(8 * (right_col - left_col + 1));
    v->height = static_cast<std::int16_t>(16 * (bottom_row - top_row + 1));
    v->top_row = static_cast<std::uint8_t>(top_row);
    v->bottom_row = static_cast<std::uint8_t>(bottom_row);
    v->left_col = static_cast<std::uint8_t>(left_col);
    v->right_col = static_cast<std::uint8_t>(right_col);
    viewport_set_window(*v, 100.0f, 100.0f, 0.0f, 0.0f);
    return v;
}

Viewport& viewport_set_window(Viewport& v, float x_extent, float y_extent, float x_offset,
                              float y_offset) {
    v.x_extent = x_extent;
    v.y_extent = y_extent;
    v.x_offset = x_offset;
    v.y_offset = y_offset;
    return v;
}

// The window fields are single precision, the arithmetic is double: the
// magnified cells' shared edges land on the same pixel only when nothing is
// rounded before the final truncation.
AreaPixel world_to_pixel(const Viewport& v, float x, float y) {
    const double w = v.width;
    const double h = v.height;
    double vx = (static_cast<double>(x) + v.x_offset) * w / v.x_extent;
    if (v.x_extent < 0.0f) vx += w;
    double vy = -(static_cast<double>(y) + v.y_offset) * h / v.y_extent;
    if (v.y_extent > 0.0f) vy += h;
    return {to_area_pixel(vx - 0.5, v.width), to_area_pixel(vy - 0.5, v.height)};
}

Viewport& fill_world_rect(Viewport& v, float x1, float y1, float x2, float y2,
                          std::uint8_t colour) {
    const AreaPixel p1 = world_to_pixel(v, x1, y1);
    const AreaPixel p2 = world_to_pixel(v, x2, y2);
    fill_pixel_rect(v.left + std::min(p1.x, p2.x), v.top + std::min(p1.y, p2.y),
                    v.left + std::max(p1.x, p2.x), v.top + std::max(p1.y, p2.y), colour);
    return v;
}

}  // namespace editing
