/*
 * Copies the screen pixels under a page rectangle into a vector and later writes them back. Saving
 * and restoring find their area through the same clipping helper and walk it in the same
 * row-by-row order, so the plain vector needs no coordinates. The display state travels along even
 * when there is no surface to copy.
 */
#include "console/screen_save.h"

#include <algorithm>

#include "console/cell_grid.h"
#include "console/pixel_area.h"
#include "platform/host_factory.h"

namespace console {
namespace {

// The pixels of the cells that lie on the screen; empty when none does.
base::PixelRect on_screen(const base::CellRect& cells) {
    // The grid in page coordinates: page row r is grid row r + 3.
    constexpr base::CellRect grid = whole_grid.translated(-page_first_cell_row, 0);
    const base::CellRect clipped = cells.intersect(grid);
    // With inclusive edges, 0 to -1 is no pixel, so the callers' loops do not run.
    if (clipped.empty()) return {0, 0, -1, -1};
    return pixel_area(clipped);
}

}  // namespace

SavedScreen save_screen(const base::CellRect& cells) {
    SavedScreen saved{cells, {}, display};
    const platform::Surface* surface = platform::current_surface();
    if (display.graphics == 0 || surface == nullptr) return saved;
    const base::PixelRect area = on_screen(cells);
    saved.pixels.reserve(static_cast<std::size_t>(area.width() * area.height()));
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x) saved.pixels.push_back(surface->at(x, y));
    return saved;
}

void restore_screen(const SavedScreen& saved) {
    // The state comes first: the graphics check below reads the restored value.
    display = saved.state;
    platform::Surface* surface = platform::current_surface();
    if (display.graphics == 0 || surface == nullptr) return;
    const base::PixelRect area = on_screen(saved.cells);
    // Pixels saved without graphics are an empty vector, which does not fit a visible area.
    if (saved.pixels.size() != static_cast<std::size_t>(area.width() * area.height())) return;
    auto pixel = saved.pixels.begin();
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x) surface->at(x, y) = *pixel++;
    surface->mark_changed(area.left, area.top, area.right, area.bottom);
}

}  // namespace console
