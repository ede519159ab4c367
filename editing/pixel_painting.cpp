// The two pixel primitives of zoomed drawing. On the PC they were one
// read-modify-write of a planar VGA byte through the bit-mask and map-mask
// registers per 8-pixel group; here only the resulting pixels count, so a
// masked group write sets the chosen pixels of the surface to the colour.
#include <algorithm>

#include "editing/viewport.h"
#include "platform/host.h"

namespace editing {

namespace {

constexpr int groups_per_row = platform::surface_width / 8;

}  // namespace

void paint_byte_mask(int byte_col, int pixel_row, std::uint8_t mask, std::uint8_t colour) {
    platform::Surface* surface = platform::current_surface();
    if (surface == nullptr || mask == 0) return;
    // Off-screen groups are skipped rather than written outside the surface.
    if (byte_col < 0 || byte_col >= groups_per_row || pixel_row < 0 ||
        pixel_row >= platform::surface_height)
        return;
    const std::uint8_t value = colour & 0x0F;
    for (int bit = 0; bit < 8; ++bit) {
        if ((mask & (0x80 >> bit)) != 0) surface->at(8 * byte_col + bit, pixel_row) = value;
    }
    surface->mark_changed(8 * byte_col, pixel_row, 8 * byte_col + 7, pixel_row);
}

void fill_pixel_rect(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    // Clipping to the screen first keeps the masks of the visible groups right.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, platform::surface_width - 1);
    y2 = std::min(y2, platform::surface_height - 1);
    if (x1 > x2 || y1 > y2) return;
    const int g1 = x1 / 8;
    const int g2 = x2 / 8;
    const auto left_mask = static_cast<std::uint8_t>(0xFF >> (x1 % 8));
    const auto right_mask = static_cast<std::uint8_t>(0xFF << (7 - x2 % 8));
    for (int y = y1; y <= y2; ++y) {
        if (g1 == g2) {
            paint_byte_mask(g1, y, static_cast<std::uint8_t>(left_mask & right_mask), colour);
            continue;
        }
        paint_byte_mask(g1, y, left_mask, colour);
        for (int g = g1 + 1; g < g2; ++g) paint_byte_mask(g, y, 0xFF, colour);
        paint_byte_mask(g2, y, right_mask, colour);
    }
}

}  // namespace editing
