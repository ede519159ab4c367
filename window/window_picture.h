// The 640 x 480 picture in the window's framebuffer: where it sits (the
// largest whole scale that fits, centred, the rest of the window black), the
// palette in the framebuffer's format, and the pixels the window shows now.
// Of the blocks the surface marks, only those whose pixels differ from the
// ones shown are converted, scaled into the framebuffer and sent.
#pragma once

#include <cstdint>
#include <vector>

#include "host/host.h"
#include "window/palette_rows.h"

struct SDL_Rect;
struct SDL_Surface;

namespace platform {

class WindowPicture {
public:
    // Where the picture sits in the window's framebuffer.
    struct Layout {
        int width = 0;  // the framebuffer's size
        int height = 0;
        int scale = 1;
        int left = 0;  // the picture's top-left corner (negative: cut off)
        int top = 0;
        bool operator==(const Layout&) const = default;
    };

    WindowPicture();

    // Places the picture in the framebuffer and maps the palette to its
    // format; true when anything changed there, which asks for the whole
    // picture again.
    bool fit_to(const SDL_Surface& target);
    // Draws the whole surface; the picture shown takes all its pixels.
    void draw_all(SDL_Surface& target, const Surface& surface);
    // Of the marked blocks, those whose pixels differ from the picture shown
    // (drawing marks what it paints even when it paints what was there): the
    // picture shown takes their pixels, the framebuffer their conversion, and
    // the window rectangles they make, runs of blocks in a row and runs of the
    // same columns one under another joined, are returned.
    std::vector<SDL_Rect> draw_differing_blocks(SDL_Surface& target, const Surface& surface);
    // The window has closed: the next framebuffer is fitted anew.
    void forget();
    const Layout& layout() const { return layout_; }

private:
    Surface::BlockRow take_differing_blocks(const Surface& surface, int row);
    // Converts and scales the picture's pixel rectangle into the framebuffer.
    void draw_picture_rect(SDL_Surface& target, const Surface& surface, int x, int y, int width,
                           int height);

    std::vector<std::uint8_t> presented_;            // the pixels the window shows now
    const SDL_Surface* last_framebuffer_ = nullptr;  // the one drawn into last
    Layout layout_;
    std::uint32_t mapped_format_ = 0;        // the framebuffer format of palette_table_
    PaletteTable palette_table_;             // the palette in that format
    std::vector<std::uint32_t> row_buffer_;  // one scaled row, for formats not 32-bit
};

}  // namespace platform
