// The 16 colours of the standard palette, by name; the value is the
// palette index the screen stores.
#pragma once

#include <cstdint>

namespace console {

enum class Colour : std::uint8_t {
    black = 0,
    blue = 1,
    green = 2,
    cyan = 3,
    red = 4,
    magenta = 5,
    brown = 6,
    light_grey = 7,
    dark_grey = 8,
    light_blue = 9,
    light_green = 10,
    light_cyan = 11,
    light_red = 12,
    light_magenta = 13,
    yellow = 14,
    white = 15,
};

constexpr std::uint8_t palette_index(Colour colour) {
    return static_cast<std::uint8_t>(colour);
}

}  // namespace console
