// Drawing on the cell grid. A position outside the 80 x 30 grid draws
// nothing: on the PC such a cell landed somewhere else in video memory, here
// it would land outside the surface.
#include "console/cell_grid.h"

#include <algorithm>
#include <cstring>

#include "console/display.h"

namespace console {

namespace {

platform::Surface* surface = nullptr;

// The palette has 16 entries; like the VGA's four planes, only the low four
// bits of a colour count.
std::uint8_t colour_index(std::uint8_t colour) {
    return static_cast<std::uint8_t>(colour & 0x0F);
}

std::uint8_t* pixel_row(int cell_row, int pixel_row_in_cell, int cell_column) {
    const int y = cell_row * cell_height + pixel_row_in_cell;
    return &surface->at(cell_column * cell_width, y);
}

using base::CellRect;

void mark_cells_changed(const CellRect& rect) {
    surface->mark_changed(rect.left * cell_width, rect.top * cell_height,
                          (rect.right + 1) * cell_width - 1, (rect.bottom + 1) * cell_height - 1);
}

void fill_rect(const CellRect& rect, std::uint8_t colour) {
    if (rect.empty()) return;
    const auto width = static_cast<std::size_t>(rect.width() * cell_width);
    for (int row = rect.top; row <= rect.bottom; ++row)
        for (int i = 0; i < cell_height; ++i)
            std::fill_n(pixel_row(row, i, rect.left), width, colour);
    mark_cells_changed(rect);
}

void copy_cell_row(int from_row, int to_row, const CellRect& rect) {
    const auto width = static_cast<std::size_t>(rect.width() * cell_width);
    for (int i = 0; i < cell_height; ++i)
        std::copy_n(pixel_row(from_row, i, rect.left), width, pixel_row(to_row, i, rect.left));
}

}  // namespace

void attach_surface(platform::Surface* target) {
    surface = target;
}

platform::Surface* attached_surface() {
    return surface;
}

void draw_glyph(int row, int column, std::uint8_t ch) {
    if (surface == nullptr || row < 0 || row >= cell_rows || column < 0 || column >= cell_columns)
        return;
    const RowMask foreground = repeated_colour(colour_index(display.foreground));
    const RowMask background = repeated_colour(colour_index(display.background));
    const std::uint8_t* glyph = &(*display.font)[static_cast<std::size_t>(ch) * cell_height];
    for (int i = 0; i < cell_height; ++i) {
        const RowMask mask =
            row_masks[(display.underline && i == underline_pixel_row) ? 0xFFu : glyph[i]];
        const RowMask pixels = (foreground & mask) | (background & ~mask);
        std::memcpy(pixel_row(row, i, column), &pixels, sizeof pixels);
    }
    mark_cells_changed({row, column, row, column});
}

void paint_cells(std::uint8_t colour, const CellRect& cells) {
    if (surface != nullptr) fill_rect(cells.intersect(whole_grid), colour_index(colour));
}

void move_cell_rows(ScrollDirection direction, int lines, const CellRect& cells,
                    std::uint8_t fill) {
    const CellRect rect = cells.intersect(whole_grid);
    if (surface == nullptr || rect.empty()) return;
    const int height = rect.height();
    if (lines <= 0) {
        // The video BIOS clears the window on a count of 0.
        fill_rect(rect, 0);
        return;
    }
    // Rows moved past the edge are lost; at most the whole window is vacated.
    const int moved = std::max(height - lines, 0);
    const int vacated = height - moved;
    if (direction == ScrollDirection::up) {
        for (int row = rect.top; row < rect.top + moved; ++row)
            copy_cell_row(row + lines, row, rect);
        fill_rect({rect.bottom - vacated + 1, rect.left, rect.bottom, rect.right},
                  colour_index(fill));
    } else {
        for (int row = rect.bottom; row > rect.bottom - moved; --row)
            copy_cell_row(row - lines, row, rect);
        fill_rect({rect.top, rect.left, rect.top + vacated - 1, rect.right}, colour_index(fill));
    }
    mark_cells_changed(rect);
}

}  // namespace console
