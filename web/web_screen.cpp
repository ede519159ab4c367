#include "web/web_screen.h"

#include <emscripten.h>

#include <cstddef>

namespace platform {
namespace {

EM_JS(int, web_open_screen, (int scale), { return MarbetaWeb.openScreen(scale) ? 1 : 0; });
EM_JS(void, web_close_screen, (), { MarbetaWeb.closeScreen(); });
// Draws the rectangle of the picture held at `rgba` (640 x 480, 4 bytes a
// pixel) on the canvas.
EM_JS(void, web_draw, (const void* rgba, int x, int y, int width, int height),
      { MarbetaWeb.draw(rgba, x, y, width, height); });

// A palette entry as the canvas's bytes R, G, B, A lie in memory.
constexpr std::uint32_t canvas_colour(std::uint32_t rgb) {
    return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

}  // namespace

WebScreen::WebScreen(const HostOptions& options)
    : scale_(options.scale), rgba_(static_cast<std::size_t>(surface_width * surface_height)) {}

bool WebScreen::open() {
    if (open_) return true;
    if (web_open_screen(scale_) == 0) return false;
    surface_->pixels.fill(0);
    surface_->mark_all_changed();
    open_ = true;
    return true;
}

void WebScreen::close() {
    if (!open_) return;
    present_changes();  // the page goes on showing the last picture
    web_close_screen();
    open_ = false;
}

// Each block row's runs of changed blocks are one rectangle each.
void WebScreen::present_changes() {
    if (!open_ || !surface_->any_changed()) return;
    for (int block_row = 0; block_row < Surface::block_rows; ++block_row) {
        const Surface::BlockRow& changed = surface_->changed_blocks(block_row);
        if (changed.none()) continue;
        const int top = block_row * Surface::block_height;
        for (int column = 0; column < Surface::block_columns;) {
            if (!changed.test(static_cast<std::size_t>(column))) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < Surface::block_columns && changed.test(static_cast<std::size_t>(column)))
                ++column;
            const int left = first * Surface::block_width;
            const int width = (column - first) * Surface::block_width;
            for (int y = top; y < top + Surface::block_height; ++y) {
                const auto row = static_cast<std::size_t>(y * surface_width);
                for (int x = left; x < left + width; ++x)
                    rgba_[row + static_cast<std::size_t>(x)] =
                        canvas_colour(palette_rgb[surface_->at(x, y) & 0x0F]);
            }
            web_draw(rgba_.data(), left, top, width, Surface::block_height);
        }
    }
    surface_->clear_changes();
}

}  // namespace platform
