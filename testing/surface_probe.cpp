/*
 * Answers questions about where one colour lies by scanning the open surface pixel by pixel. Each
 * function fetches the surface through surface(), so each throws when no screen is open.
 * painted_box joins the two scans: bounding_box finds the extent, then solid looks for gaps in it.
 */
#include "testing/surface_probe.h"

#include <algorithm>
#include <stdexcept>

namespace testing_support {

platform::Surface& surface() {
    platform::Surface* open = platform::current_surface();
    if (open == nullptr) throw std::logic_error("no graphics screen is open");
    return *open;
}

void fill_surface(std::uint8_t colour) {
    surface().pixels.fill(colour);
}

std::optional<base::PixelRect> bounding_box(std::uint8_t colour, const base::PixelRect& within) {
    const platform::Surface& pixels = surface();
    const base::PixelRect area = within.intersect(whole_surface);
    std::optional<base::PixelRect> box;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x) {
            if (pixels.at(x, y) != colour) continue;
            if (!box) {
                // Edges are inclusive, so the first hit makes a one-pixel box. Hits at x 5, y 2
                // and then x 3, y 4 give left 3, top 2, right 5, bottom 4.
                box = base::PixelRect{y, x, y, x};
                continue;
            }
            box->top = std::min(box->top, y);
            box->left = std::min(box->left, x);
            box->bottom = std::max(box->bottom, y);
            box->right = std::max(box->right, x);
        }
    return box;
}

bool solid(const base::PixelRect& rect, std::uint8_t colour) {
    const platform::Surface& pixels = surface();
    // Not clipped, unlike bounding_box; an empty rectangle counts as solid.
    for (int y = rect.top; y <= rect.bottom; ++y)
        for (int x = rect.left; x <= rect.right; ++x)
            if (pixels.at(x, y) != colour) return false;
    return true;
}

std::optional<base::PixelRect> painted_box(std::uint8_t colour, const base::PixelRect& within) {
    const auto box = bounding_box(colour, within);
    if (!box || !solid(*box, colour)) return std::nullopt;
    return box;
}

}  // namespace testing_support
