// The 80 x 30 grid of 8 x 16 character cells on the graphics surface, in
// cell coordinates (cell row = page row + 3).
#pragma once

#include <cstdint>

#include "console/display.h"
#include "platform/host.h"

namespace console {

inline constexpr int cell_width = 8;
inline constexpr int cell_height = 16;
inline constexpr int cell_columns = platform::surface_width / cell_width;
inline constexpr int cell_rows = platform::surface_height / cell_height;
// Pixel row of a glyph that the underline replaces.
inline constexpr int underline_pixel_row = 14;

// The surface drawn on; null while no graphics screen is open.
void attach_surface(platform::Surface* surface);
platform::Surface* attached_surface();

// Repaints cell (row, column) completely with the glyph of ch in the current
// foreground and background, with the underline when it is on.
void draw_glyph(int row, int column, std::uint8_t ch);

// Paints every pixel of the inclusive cell rectangle with the colour.
void paint_cells(std::uint8_t colour, int top, int left, int bottom, int right);

// Moves the cells of the inclusive rectangle by `lines` cell rows; rows pushed
// past the edge are lost and the vacated rows take the fill colour.
void move_cell_rows(ScrollDirection direction, int lines, int top, int left, int bottom, int right,
                    std::uint8_t fill);

}  // namespace console
