// One-bit images and their drawing at real size.
#include "editing/bitmap_buffer.h"

#include <algorithm>
#include <cstddef>

namespace editing {

namespace {

// Limits the bytes of an image, not its pixels.
constexpr std::int32_t max_bitmap_size = 65535;

// The position must be inside the image. With 2 bytes per row, row 2 and column 11 give 2 x 2 + 1
// = 5.
std::size_t byte_index(const BitmapBuffer& bitmap, std::int32_t row, std::int32_t col) {
    return static_cast<std::size_t>(row * bitmap.bytes_per_row + col / 8);
}

// The leftmost pixel is the high bit: column 11 gives 0x80 >> 3 = 0x10.
std::uint8_t pixel_bit(std::int32_t col) {
    return static_cast<std::uint8_t>(0x80u >> (col % 8));
}

bool inside(const BitmapBuffer& bitmap, std::int32_t row, std::int32_t col) {
    return row >= 0 && row < bitmap.height && col >= 0 && col < bitmap.width;
}

}  // namespace

std::optional<BitmapBuffer> bitmap_new(std::int32_t width, std::int32_t height) {
    // The width limit keeps a row within 65535 bytes, so the quotient below is at least 1, and
    // width + 7 cannot overflow.
    if (width <= 0 || height <= 0 || width > 8 * max_bitmap_size) return std::nullopt;
    const std::int32_t bytes_per_row = (width + 7) / 8;
    // Dividing avoids a product that could overflow. A width of 16 takes 2 bytes per row, so the
    // height may reach 32767.
    if (height > max_bitmap_size / bytes_per_row) return std::nullopt;
    const std::int32_t size = height * bytes_per_row;
    return BitmapBuffer{width, height, bytes_per_row, size,
                        std::vector<std::uint8_t>(static_cast<std::size_t>(size), 0)};
}

std::uint8_t bitmap_set_pixel(BitmapBuffer& bitmap, std::int32_t row, std::int32_t col,
                              std::uint8_t on) {
    // The value comes back even when nothing was changed.
    if (!inside(bitmap, row, col)) return on;
    std::uint8_t& byte = bitmap.bits[byte_index(bitmap, row, col)];
    if (on != 0)
        byte = static_cast<std::uint8_t>(byte | pixel_bit(col));
    else
        byte = static_cast<std::uint8_t>(byte & ~pixel_bit(col));
    return on;
}

bool bitmap_pixel(const BitmapBuffer& bitmap, std::int32_t row, std::int32_t col) {
    if (!inside(bitmap, row, col)) return false;
    return (bitmap.bits[byte_index(bitmap, row, col)] & pixel_bit(col)) != 0;
}

std::uint8_t bitmap_width_mask(const BitmapBuffer& bitmap) {
    // The shift is the number of spare bits: width 12 in 2 bytes gives 16 - 12 = 4, and the cast
    // cuts 0xFF0 to 0xF0.
    return static_cast<std::uint8_t>(0xFFu << (8 * bitmap.bytes_per_row - bitmap.width));
}

void bitmap_invert(BitmapBuffer& bitmap) {
    for (std::uint8_t& byte : bitmap.bits) byte = static_cast<std::uint8_t>(~byte);
    // Inverting whole bytes also set the spare bits, so they are cleared again in the last byte of
    // each row.
    const std::uint8_t mask = bitmap_width_mask(bitmap);
    if (mask == 0xFF) return;
    for (std::int32_t row = 0; row < bitmap.height; ++row) {
        const auto last = static_cast<std::size_t>((row + 1) * bitmap.bytes_per_row - 1);
        bitmap.bits[last] &= mask;
    }
}

void draw_bitmap(const BitmapBuffer& bitmap, const Viewport& v, int byte_col, int pixel_row,
                 console::Colour background, console::Colour foreground) {
    // Both ends are exclusive. The area's width is divided down, so a rest narrower than 8 pixels
    // is not drawn.
    const int end_col = std::min(byte_col + bitmap.bytes_per_row, v.area.width() / 8);
    const int end_row = std::min(pixel_row + bitmap.height, v.area.height());
    const std::uint8_t width_mask = bitmap_width_mask(bitmap);
    // A position left of or above the area is clipped like one past its far edges.
    for (int p = std::max(pixel_row, 0); p < end_row; ++p) {
        const int r = p - pixel_row;
        for (int j = std::max(byte_col, 0); j < end_col; ++j) {
            const int k = j - byte_col;
            const std::uint8_t b =
                bitmap.bits[static_cast<std::size_t>(r * bitmap.bytes_per_row + k)];
            auto clear_mask = static_cast<std::uint8_t>(~b);
            auto set_mask = b;
            // Spare bits leave both masks here; otherwise, being 0, they would be painted as
            // background.
            if (k == bitmap.bytes_per_row - 1) {
                clear_mask &= width_mask;
                set_mask &= width_mask;
            }
            // The two masks never overlap, so the order of the two paints does not matter.
            console::paint_area_group(v.area, j, p, clear_mask, background);
            console::paint_area_group(v.area, j, p, set_mask, foreground);
        }
    }
}

}  // namespace editing
