/*
 * Lays the codes out in a grid whose steps depend on mode and character height.
 */
#include "qlscreen/ql_chart.h"

#include <cstdint>

namespace qlscreen {

base::PixelPoint chart_origin(ScreenMode mode, int char_height, unsigned code) {
    const int n = static_cast<int>(code);
    const bool mode8 = mode == ScreenMode::mode8;
    if (char_height == 0) return {.row = 16 * (n / 16), .col = (mode8 ? 32 : 33) * (n % 16)};
    return {.row = 23 * (n / 24), .col = (mode8 ? 20 : 21) * (n % 24)};
}

void print_chart(QlScreen& screen) {
    for (unsigned code = 0; code < 256; ++code) {
        if (code == 10) continue;
        // Placing the cursor also cancels the newline left pending when a cell fills its line,
        // which would otherwise displace the next code.
        screen.set_cursor(chart_origin(screen.mode(), screen.char_size().height, code));
        screen.print_code(static_cast<std::uint8_t>(code));
    }
}

}  // namespace qlscreen
