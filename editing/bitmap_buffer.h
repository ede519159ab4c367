// A one-bit image in the glyph's byte and bit order: pixel (row r, column c)
// is bit 0x80 >> (c % 8) of byte r x bytes_per_row + c / 8; rows follow each
// other without gaps; 1 = set. Spare bits beyond `width` in each row's last
// byte stay 0. An 8 x 9 buffer holds exactly one font glyph's 9 row bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "editing/viewport.h"

namespace editing {

struct BitmapBuffer {
    std::int32_t width = 0;          // pixels per row
    std::int32_t height = 0;         // pixel rows
    std::int32_t bytes_per_row = 0;  // (width + 7) / 8
    std::int32_t size = 0;           // height x bytes_per_row, below 65,536
    std::vector<std::uint8_t> bits;  // the image, `size` bytes
};

// A zeroed image; none when the size is not supported (no pixels, or
// 65,536 bytes or more).
std::optional<BitmapBuffer> bitmap_new(std::int32_t width, std::int32_t height);

// Sets the pixel when `on` is non-zero, clears it otherwise; returns `on`.
// Positions outside the image change nothing.
std::uint8_t bitmap_set_pixel(BitmapBuffer& bitmap, std::int32_t row, std::int32_t col,
                              std::uint8_t on);
bool bitmap_pixel(const BitmapBuffer& bitmap, std::int32_t row, std::int32_t col);

// Inverts every pixel; spare bits stay 0.
void bitmap_invert(BitmapBuffer& bitmap);

// The mask of the pixels a row's last byte really holds (0xFF when the width
// is a multiple of 8).
std::uint8_t bitmap_width_mask(const BitmapBuffer& bitmap);

// Draws the image at its real size, set pixels in `foreground` and clear ones
// in `background`, with its first byte at byte column `byte_col` and its top
// row at pixel row `pixel_row` of the viewport, clipped to the viewport.
// Pixels beyond `width` keep their screen colours.
void draw_bitmap(const BitmapBuffer& bitmap, const Viewport& v, int byte_col, int pixel_row,
                 console::Colour background, console::Colour foreground);

}  // namespace editing
