#include "console/screen_save.h"

#include <algorithm>

#include "console/cell_grid.h"
#include "platform/host.h"

namespace console {
namespace {

// Page row p is cell row p + 3.
constexpr int first_page_cell_row = 3;

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

PixelRect pixel_rect(int top, int left, int bottom, int right) {
    const int cell_top = std::max(top + first_page_cell_row, 0);
    const int cell_bottom = std::min(bottom + first_page_cell_row, cell_rows - 1);
    const int cell_left = std::max(left, 0);
    const int cell_right = std::min(right, cell_columns - 1);
    if (cell_top > cell_bottom || cell_left > cell_right) return {};
    return {cell_left * cell_width, cell_top * cell_height,
            (cell_right - cell_left + 1) * cell_width, (cell_bottom - cell_top + 1) * cell_height};
}

}  // namespace

SavedScreen save_screen(int top, int left, int bottom, int right) {
    SavedScreen saved{top, left, bottom, right, {}, display};
    const platform::Surface* surface = platform::current_surface();
    if (display.graphics == 0 || surface == nullptr) return saved;
    const PixelRect rect = pixel_rect(top, left, bottom, right);
    saved.pixels.reserve(static_cast<std::size_t>(rect.width * rect.height));
    for (int y = rect.y; y < rect.y + rect.height; ++y)
        for (int x = rect.x; x < rect.x + rect.width; ++x)
            saved.pixels.push_back(surface->at(x, y));
    return saved;
}

void restore_screen(const SavedScreen& saved) {
    display = saved.state;
    platform::Surface* surface = platform::current_surface();
    if (display.graphics == 0 || surface == nullptr) return;
    const PixelRect rect = pixel_rect(saved.top, saved.left, saved.bottom, saved.right);
    if (saved.pixels.size() != static_cast<std::size_t>(rect.width * rect.height)) return;
    auto pixel = saved.pixels.begin();
    for (int y = rect.y; y < rect.y + rect.height; ++y)
        for (int x = rect.x; x < rect.x + rect.width; ++x) surface->at(x, y) = *pixel++;
    surface->mark_changed(rect.x, rect.y, rect.x + rect.width - 1, rect.y + rect.height - 1);
}

}  // namespace console
