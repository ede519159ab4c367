/*
 * Turns the screen into RGB bytes, row by row from the top left, reading each pixel back through
 * the screen's own memory layout.
 */
#include "qlscreen/ql_picture.h"

#include <cstddef>

namespace qlscreen {

std::array<std::uint8_t, 3> colour_rgb(QlColour colour) {
    const auto c = static_cast<unsigned>(colour);
    const auto level = [](unsigned bit) { return static_cast<std::uint8_t>(bit ? 255 : 0); };
    // Bit 1 is red, bit 2 green and bit 0 blue, so colour 6 gives 255, 255, 0.
    return {level(c & 2), level(c & 4), level(c & 1)};
}

platform::RgbImage screen_picture(const QlScreen& screen) {
    platform::RgbImage picture;
    picture.width = screen_width;
    picture.height = screen_height;
    picture.rgb.resize(static_cast<std::size_t>(screen_width) * screen_height * 3);
    std::size_t at = 0;
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            // In MODE 8, x and x + 1 read the same pixel, which doubles its width here.
            for (const std::uint8_t level : colour_rgb(screen.pixel({.row = y, .col = x})))
                picture.rgb[at++] = level;
        }
    }
    return picture;
}

}  // namespace qlscreen
