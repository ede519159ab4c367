// The QL screen as a picture: 512 x 256 RGB pixels, one a pixel in MODE 4
// and two a pixel in MODE 8, as the QL shows its screen.
#pragma once

#include <array>
#include <cstdint>

#include "images/png_image.h"
#include "qlscreen/ql_screen.h"

namespace qlscreen {

// The red, green and blue of a colour: the QL's eight colours at full
// strength (0 black, 1 blue, 2 red, 3 magenta, 4 green, 5 cyan, 6 yellow,
// 7 white).
std::array<std::uint8_t, 3> colour_rgb(QlColour colour);

platform::RgbImage screen_picture(const QlScreen& screen);

}  // namespace qlscreen
