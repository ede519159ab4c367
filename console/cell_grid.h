// The 80 x 30 grid of 8 x 16 character cells on the graphics surface, in
// cell coordinates (cell row = page row + 3).
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "console/display.h"
#include "platform/host_factory.h"

namespace console {

inline constexpr int cell_width = 8;
inline constexpr int cell_height = 16;
inline constexpr int cell_columns = platform::surface_width / cell_width;
inline constexpr int cell_rows = platform::surface_height / cell_height;
// The whole grid in cell coordinates, and the whole surface in pixels.
inline constexpr base::CellRect whole_grid = base::CellRect::sized(0, 0, cell_rows, cell_columns);
inline constexpr base::PixelRect whole_surface =
    base::PixelRect::sized(0, 0, platform::surface_height, platform::surface_width);
// Pixel row of a glyph that the underline replaces.
inline constexpr int underline_pixel_row = 14;

// Eight pixels of a row as eight bytes in memory order: 0xFF where the
// pattern has a 1 (bit 7 the leftmost pixel), 0 elsewhere. With the table a
// glyph row, or a masked group, is one 64-bit blend instead of eight tests
// of a bit.
using RowMask = std::uint64_t;

constexpr RowMask row_mask_of(unsigned pattern) {
    std::array<std::uint8_t, cell_width> bytes{};
    for (int bit = 0; bit < cell_width; ++bit)
        bytes[static_cast<std::size_t>(bit)] = (pattern & (0x80u >> bit)) != 0 ? 0xFF : 0x00;
    return std::bit_cast<RowMask>(bytes);
}

inline constexpr std::array<RowMask, 256> row_masks = [] {
    std::array<RowMask, 256> masks{};
    for (unsigned pattern = 0; pattern < 256; ++pattern) masks[pattern] = row_mask_of(pattern);
    return masks;
}();

// The colour value in all eight bytes.
constexpr RowMask repeated_colour(std::uint8_t value) {
    return static_cast<RowMask>(value) * 0x0101010101010101ull;
}

// Sets the eight pixels from `pixels` on whose mask bit is 1 to the value;
// the others keep theirs.
inline void paint_group_pixels(std::uint8_t* pixels, std::uint8_t mask, std::uint8_t value) {
    const RowMask chosen = row_masks[mask];
    RowMask group = 0;
    std::memcpy(&group, pixels, sizeof group);
    group = (group & ~chosen) | (repeated_colour(value) & chosen);
    std::memcpy(pixels, &group, sizeof group);
}

// The surface drawn on; null while no graphics screen is open.
void attach_surface(platform::Surface* surface);
platform::Surface* attached_surface();

// Repaints cell (row, column) completely with the glyph of ch in the current
// foreground and background, with the underline when it is on.
void draw_glyph(int row, int column, std::uint8_t ch);

// Paints every pixel of the rectangle of grid cells with the colour.
void paint_cells(std::uint8_t colour, const base::CellRect& cells);

// Moves the grid cells of the rectangle by `lines` cell rows; rows pushed
// past the edge are lost and the vacated rows take the fill colour.
void move_cell_rows(ScrollDirection direction, int lines, const base::CellRect& cells,
                    std::uint8_t fill);

}  // namespace console
