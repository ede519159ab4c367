// Pixel areas. On the PC these were read-modify-writes of planar VGA bytes
// through the bit-mask and map-mask registers, one per 8-pixel group; here
// only the resulting pixels count, so a masked group write sets the chosen
// pixels to the colour, and a box fill writes whole rows.
#include "console/pixel_area.h"

#include <algorithm>
#include <cstring>

#include "console/cell_grid.h"

namespace console {
namespace {

constexpr int groups_per_row = platform::surface_width / cell_width;

// Like the VGA's four planes, only the low four bits of a colour count.
std::uint8_t colour_value(Colour colour) {
    return static_cast<std::uint8_t>(palette_index(colour) & 0x0F);
}

// Sets the masked pixels of screen group `group` of screen row `y`.
void paint_screen_group(platform::Surface& surface, int group, int y, std::uint8_t mask,
                        std::uint8_t value) {
    if (mask == 0 || group < 0 || group >= groups_per_row || y < 0 || y >= platform::surface_height)
        return;
    paint_group_pixels(&surface.at(cell_width * group, y), mask, value);
    surface.mark_changed(cell_width * group, y, cell_width * group + cell_width - 1, y);
}

// Sets `count` pixels from `pixels` on to the value, eight to a store (the
// last store overlapping the one before): the zoomed editor's runs are a
// few dozen pixels, too short for a call to memset to pay.
void fill_run(std::uint8_t* pixels, std::size_t count, std::uint8_t value) {
    if (count < 8) {
        std::fill_n(pixels, count, value);
        return;
    }
    const std::uint64_t eight = value * 0x0101010101010101ull;
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) std::memcpy(pixels + i, &eight, sizeof eight);
    if (i < count) std::memcpy(pixels + count - 8, &eight, sizeof eight);
}

}  // namespace

base::PixelRect pixel_area(const base::CellRect& cells) {
    return base::PixelRect::sized(cell_height * (cells.top + page_first_cell_row),
                                  cell_width * cells.left, cell_height * cells.height(),
                                  cell_width * cells.width());
}

void fill_area_pixels(const base::PixelRect& area, const base::PixelRect& box, Colour colour) {
    platform::Surface* surface = attached_surface();
    if (surface == nullptr) return;
    // Clipping first keeps the masks of the visible groups right.
    const base::PixelRect clipped =
        box.translated(area.top, area.left).intersect(area).intersect(whole_surface);
    if (clipped.empty()) return;
    const int x1 = clipped.left;
    const int y1 = clipped.top;
    const int x2 = clipped.right;
    const int y2 = clipped.bottom;
    // Group by group this is the left edge group under its mask, the whole
    // groups between, and the right edge group under its mask; on a surface
    // of one byte a pixel those make one run of each row, written at once.
    const std::uint8_t value = colour_value(colour);
    const auto run = static_cast<std::size_t>(x2 - x1 + 1);
    for (int y = y1; y <= y2; ++y) fill_run(&surface->at(x1, y), run, value);
    surface->mark_changed(x1, y1, x2, y2);
}

void paint_area_group(const base::PixelRect& area, int group, int row, std::uint8_t mask,
                      Colour colour) {
    platform::Surface* surface = attached_surface();
    if (surface == nullptr) return;
    if (group < 0 || cell_width * group >= area.width() || row < 0 || row >= area.height()) return;
    paint_screen_group(*surface, area.left / cell_width + group, area.top + row, mask,
                       colour_value(colour));
}

}  // namespace console
