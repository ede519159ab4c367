// The chart of a font as a QL program prints it: every code 0-255 but 10
// (which PRINT takes as a newline) in a grid, each after a CURSOR to its
// place. At CSIZE height 0: 16 codes a line at x = 33 * (n mod 16) in MODE 4
// or 32 * (n mod 16) in MODE 8, y = 16 * (n div 16). At height 1: 24 codes
// a line at x = 21 * (n mod 24) or 20 * (n mod 24), y = 23 * (n div 24).
// Every cell fits its place at every CSIZE, so no code wraps.
#pragma once

#include "qlscreen/ql_screen.h"

namespace qlscreen {

base::PixelPoint chart_origin(ScreenMode mode, int char_height, unsigned code);

// Prints the chart with the screen's colours, CSIZE and fonts.
void print_chart(QlScreen& screen);

}  // namespace qlscreen
