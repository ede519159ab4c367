// The bitmap editor: a one-bit image shown as a magnified grid of solid
// cells in a viewport, a mark moved from cell to cell with the cursor keys,
// Space toggling the pixel under it, F3 invert, F4 back to the image at
// entry, F5 clear, Ctrl-Z undo the last change and Ctrl-Y redo it, Enter
// keep, Esc undo everything.
#pragma once

#include <cstdint>

#include "editing/bitmap_buffer.h"
#include "editing/viewport.h"

namespace editing {

// Edits the image interactively. True when accepted with Enter; false when
// cancelled with Esc or not started for lack of memory, and then `bits` are
// as they were at entry. Changes only `bits` and the viewport's window.
bool edit_bitmap(BitmapBuffer& bitmap, Viewport& v);

// Paints every cell, row by row from the top (cell sizes in world units).
void draw_bitmap_cells(const BitmapBuffer& bitmap, Viewport& v, float cell_w, float cell_h);

// Paints the cell of pixel (row, col): light grey when set, black when clear.
void draw_bitmap_cell(const BitmapBuffer& bitmap, Viewport& v, std::int32_t row, std::int32_t col,
                      float cell_w, float cell_h);

// Paints the mark, the middle third of the cell in both directions, in green.
void draw_cell_mark(Viewport& v, std::int32_t row, std::int32_t col, float cell_w, float cell_h,
                    float mark_w, float mark_h);

}  // namespace editing
