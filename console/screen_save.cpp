#include "console/screen_save.h"

#include <algorithm>

#include "console/cell_grid.h"
#include "console/pixel_area.h"
#include "platform/host.h"

namespace console {
namespace {

// The pixels of the cells that lie on the screen.
PixelArea on_screen(const base::CellRect& cells) {
    const base::CellRect grid = {-page_first_cell_row, 0, cell_rows - 1 - page_first_cell_row,
                                 cell_columns - 1};
    const base::CellRect clipped = {std::max(cells.top, grid.top), std::max(cells.left, grid.left),
                                    std::min(cells.bottom, grid.bottom),
                                    std::min(cells.right, grid.right)};
    if (clipped.top > clipped.bottom || clipped.left > clipped.right) return {};
    return pixel_area(clipped);
}

}  // namespace

SavedScreen save_screen(const base::CellRect& cells) {
    SavedScreen saved{cells, {}, display};
    const platform::Surface* surface = platform::current_surface();
    if (display.graphics == 0 || surface == nullptr) return saved;
    const PixelArea area = on_screen(cells);
    saved.pixels.reserve(static_cast<std::size_t>(area.width * area.height));
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            saved.pixels.push_back(surface->at(x, y));
    return saved;
}

void restore_screen(const SavedScreen& saved) {
    display = saved.state;
    platform::Surface* surface = platform::current_surface();
    if (display.graphics == 0 || surface == nullptr) return;
    const PixelArea area = on_screen(saved.cells);
    if (saved.pixels.size() != static_cast<std::size_t>(area.width * area.height)) return;
    auto pixel = saved.pixels.begin();
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x) surface->at(x, y) = *pixel++;
    surface->mark_changed(area.left, area.top, area.left + area.width - 1,
                          area.top + area.height - 1);
}

}  // namespace console
