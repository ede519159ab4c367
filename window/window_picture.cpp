#include "window/window_picture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace platform {

WindowPicture::WindowPicture()
    : presented_(static_cast<std::size_t>(surface_width * surface_height)) {}

bool WindowPicture::fit_to(const SDL_Surface& target) {
    bool redraw = false;
    // A framebuffer made anew (the window resized, sharing refused) holds nothing yet.
    if (&target != last_framebuffer_) redraw = true;
    last_framebuffer_ = &target;
    // The largest whole factor that fits (at least 1), the picture centred
    // and the rest of the window black, however the window is sized.
    Layout layout{target.w, target.h};
    layout.scale = std::max(1, std::min(target.w / surface_width, target.h / surface_height));
    layout.left = (target.w - surface_width * layout.scale) / 2;
    layout.top = (target.h - surface_height * layout.scale) / 2;
    if (!(layout == layout_)) redraw = true;
    layout_ = layout;
    if (target.format->format == mapped_format_) return redraw;
    const bool direct = target.format->BytesPerPixel == 4;
    std::array<std::uint32_t, 16> mapped{};
    for (std::size_t i = 0; i < palette_rgb.size(); ++i) {
        const std::uint32_t rgb = palette_rgb[i];
        mapped[i] = direct ? SDL_MapRGB(target.format, static_cast<Uint8>(rgb >> 16),
                                        static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb))
                           : 0xFF000000u | rgb;
    }
    palette_table_ = palette_table(mapped);
    row_buffer_.resize(direct ? 0 : static_cast<std::size_t>(target.w));
    mapped_format_ = target.format->format;
    return true;
}

void WindowPicture::draw_all(SDL_Surface& target, const Surface& surface) {
    draw_picture_rect(target, surface, 0, 0, surface_width, surface_height);
    std::memcpy(presented_.data(), surface.pixels.data(), presented_.size());
}

void WindowPicture::forget() {
    layout_ = {};
    last_framebuffer_ = nullptr;
    mapped_format_ = 0;
}

std::vector<SDL_Rect> WindowPicture::draw_differing_blocks(SDL_Surface& target,
                                                           const Surface& surface) {
    constexpr int bw = Surface::block_width;
    constexpr int bh = Surface::block_height;
    std::vector<SDL_Rect> rects;
    std::size_t previous_row_rects = 0;
    for (int row = 0; row < Surface::block_rows; ++row) {
        const std::size_t row_rects = rects.size();
        const Surface::BlockRow differing = take_differing_blocks(surface, row);
        if (differing.none()) {
            previous_row_rects = row_rects;
            continue;
        }
        for (int column = 0; column < Surface::block_columns;) {
            if (!differing[static_cast<std::size_t>(column)]) {
                ++column;
                continue;
            }
            int end = column;
            while (end < Surface::block_columns && differing[static_cast<std::size_t>(end)]) ++end;
            draw_picture_rect(target, surface, column * bw, row * bh, (end - column) * bw, bh);
            const SDL_Rect rect{layout_.left + column * bw * layout_.scale,
                                layout_.top + row * bh * layout_.scale,
                                (end - column) * bw * layout_.scale, bh * layout_.scale};
            // A run under one of the same columns in the row above extends it.
            bool merged = false;
            for (std::size_t i = previous_row_rects; i < row_rects && !merged; ++i)
                if (rects[i].x == rect.x && rects[i].w == rect.w &&
                    rects[i].y + rects[i].h == rect.y) {
                    rects[i].h += rect.h;
                    merged = true;
                }
            if (!merged) rects.push_back(rect);
            column = end;
        }
        previous_row_rects = row_rects;
    }
    return rects;
}

// The marked blocks of one block row whose pixels differ from the picture
// shown; the picture shown takes the pixels of every marked block.
Surface::BlockRow WindowPicture::take_differing_blocks(const Surface& surface, int row) {
    constexpr int bw = Surface::block_width;
    constexpr int bh = Surface::block_height;
    const Surface::BlockRow& marked = surface.changed_blocks(row);
    Surface::BlockRow differing;
    if (marked.none()) return differing;
    const auto block_row = static_cast<std::size_t>(row * bh * surface_width);
    for (int column = 0; column < Surface::block_columns; ++column) {
        if (!marked[static_cast<std::size_t>(column)]) continue;
        // A block row is one 64-bit word: compared and copied over the
        // picture shown, whether it differs or not.
        static_assert(bw == sizeof(std::uint64_t));
        const std::size_t first = block_row + static_cast<std::size_t>(column * bw);
        const std::uint8_t* now = surface.pixels.data() + first;
        std::uint8_t* shown = presented_.data() + first;
        std::uint64_t changed = 0;
        for (int i = 0; i < bh; ++i, now += surface_width, shown += surface_width) {
            std::uint64_t current = 0;
            std::uint64_t before = 0;
            std::memcpy(&current, now, sizeof current);
            std::memcpy(&before, shown, sizeof before);
            changed |= current ^ before;
            std::memcpy(shown, &current, sizeof current);
        }
        differing[static_cast<std::size_t>(column)] = changed != 0;
    }
    return differing;
}

void WindowPicture::draw_picture_rect(SDL_Surface& target, const Surface& surface, int x, int y,
                                      int width, int height) {
    const Layout at = layout_;
    const int s = at.scale;
    // Copies of their own: the framebuffer's stores cannot change them, so
    // the loops below need not read them again for every pixel.
    const std::array<std::uint32_t, 16> palette = palette_table_.entries;
    const int window_x1 = std::max(at.left + x * s, 0);
    const int window_x2 = std::min(at.left + (x + width) * s, target.w);
    if (window_x1 >= window_x2) return;
    const int bytes_per_pixel = target.format->BytesPerPixel;
    if (s == 1 && bytes_per_pixel == 4) {
        // The rectangle's rows in one go, the framebuffer's rows a pitch apart.
        const int window_y1 = std::max(at.top + y, 0);
        const int window_y2 = std::min(at.top + y + height, target.h);
        if (window_y1 >= window_y2) return;
        const auto first_index =
            static_cast<std::size_t>((window_y1 - at.top) * surface_width + (window_x1 - at.left));
        auto* first_pixel =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                             static_cast<std::ptrdiff_t>(window_y1) * target.pitch +
                                             static_cast<std::ptrdiff_t>(window_x1) * 4);
        convert_palette_rows(&surface.pixels[first_index], surface_width, first_pixel,
                             static_cast<std::size_t>(target.pitch) / 4, window_x2 - window_x1,
                             window_y2 - window_y1, palette_table_);
        return;
    }
    const auto span_bytes =
        static_cast<std::size_t>(window_x2 - window_x1) * static_cast<std::size_t>(bytes_per_pixel);
    for (int py = y; py < y + height; ++py) {
        const int window_y1 = std::max(at.top + py * s, 0);
        const int window_y2 = std::min(at.top + (py + 1) * s, target.h);
        if (window_y1 >= window_y2) continue;
        auto* first_row = static_cast<std::uint8_t*>(target.pixels) +
                          static_cast<std::ptrdiff_t>(window_y1) * target.pitch +
                          static_cast<std::ptrdiff_t>(window_x1) * bytes_per_pixel;
        // 32-bit framebuffers (what X11 and Wayland give) are written
        // directly; any other format through one converted row.
        std::uint32_t* out =
            bytes_per_pixel == 4 ? reinterpret_cast<std::uint32_t*>(first_row) : row_buffer_.data();
        const std::uint8_t* source =
            &surface.pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(surface_width)];
        const int offset = window_x1 - at.left;
        const std::uint8_t* from = source + offset / s;
        const int count = window_x2 - window_x1;
        if (s == 1) {
            convert_palette_row(from, out, count, palette_table_);  // into the row buffer
        } else {
            // Each picture pixel as a run of `s` window pixels, the first
            // one cut where the rectangle starts inside it.
            std::uint32_t* const end = out + count;
            for (int run = s - offset % s; out < end; run = s) {
                const std::uint32_t colour = palette[*from++ & 15u];
                const auto n = std::min<std::ptrdiff_t>(run, end - out);
                std::fill_n(out, n, colour);
                out += n;
            }
        }
        if (bytes_per_pixel != 4)
            SDL_ConvertPixels(window_x2 - window_x1, 1, SDL_PIXELFORMAT_ARGB8888,
                              row_buffer_.data(), target.pitch, target.format->format, first_row,
                              target.pitch);
        for (int wy = window_y1 + 1; wy < window_y2; ++wy)
            std::memcpy(first_row + static_cast<std::ptrdiff_t>(wy - window_y1) * target.pitch,
                        first_row, span_bytes);
    }
}

}  // namespace platform
