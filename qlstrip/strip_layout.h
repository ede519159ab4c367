// Where the QL strip stands: the three cell rows above the page (640 x 48
// pixels), which the page's screens never draw on. The QL's pixels of the
// sample are drawn one screen pixel wide and two high for each of the QL's
// 512 columns and 256 rows (a MODE 8 pixel, two of those columns, is two
// wide): the QL monitor shows its 512 x 256 on a 4:3 screen, so its pixel
// is 1.5 times as high as it is wide, and 1 x 2 is the nearest whole shape
// that is taller than wide and fits CSIZE height 1 (20 rows, 40 pixels) in
// the 48.
#pragma once

#include "base/geometry.h"
#include "console/colour.h"
#include "qlscreen/ql_screen.h"

namespace qlstrip {

inline constexpr int strip_cell_rows = 3;
inline constexpr int strip_height = 48;
inline constexpr int strip_width = 640;
inline constexpr base::PixelRect strip_pixels =
    base::PixelRect::sized(0, 0, strip_height, strip_width);

// The factors: screen pixels a QL column and a QL row.
inline constexpr int ql_column_pixels = 1;
inline constexpr int ql_row_pixels = 2;

// The sample: the QL screen's top left, 288 of its columns (a whole number
// of cells at every CSIZE width: 48, 36, 24 or 18) and one line of cells,
// from the strip's left edge, centred in its height.
inline constexpr int sample_columns = 288;
static_assert(sample_columns % 6 == 0 && sample_columns % 8 == 0 && sample_columns % 12 == 0 &&
              sample_columns % 16 == 0);
inline constexpr int sample_left = 0;
static_assert(2 * 10 * ql_row_pixels <= strip_height, "CSIZE height 1 fits in the strip");

// The screen row of the sample's QL row 0 for a cell `cell_rows` QL rows high.
constexpr int sample_top(int cell_rows) {
    return (strip_height - cell_rows * ql_row_pixels) / 2;
}

// The edited glyph's columns, 8 x 9 of them two pixels wide and four high
// (the sample's shape, doubled), right of the sample.
inline constexpr int glyph_column_pixels = 2;
inline constexpr int glyph_row_pixels = 4;
inline constexpr base::PixelRect glyph_pixels = base::PixelRect::sized(6, 296, 9 * 4, 8 * 2);

// The texts, in cell rows 0-2 from cell column 40.
inline constexpr base::CellPoint name_at = {0, 40};
inline constexpr int name_room = 22;
inline constexpr base::CellRect key_names = {0, 64, 0, 79};  // "F6 CSIZE F7 MODE"
inline constexpr base::CellRect csize_key_name = {0, 64, 0, 71};
inline constexpr base::CellRect mode_key_name = {0, 73, 0, 79};
inline constexpr base::CellPoint range_at = {1, 40};
inline constexpr base::CellPoint unsaved_at = {1, 58};
inline constexpr base::CellRect csize_setting = {2, 40, 2, 48};  // "CSIZE 0,0"
inline constexpr base::CellRect mode_setting = {2, 50, 2, 55};   // "MODE 4"
inline constexpr base::CellPoint dropped_at = {2, 58};

// The colours of the strip's parts.
struct StripColours {
    console::Colour paper = console::Colour::black;
    console::Colour name = console::Colour::white;
    console::Colour range = console::Colour::light_grey;
    console::Colour unsaved = console::Colour::yellow;
    console::Colour keys = console::Colour::cyan;
    console::Colour settings = console::Colour::light_green;
    console::Colour dropped = console::Colour::light_red;
    console::Colour glyph_set = console::Colour::white;
    console::Colour glyph_clear = console::Colour::dark_grey;
    console::Colour dropped_set = console::Colour::light_red;
    console::Colour dropped_clear = console::Colour::red;
};
inline constexpr StripColours strip_colours;

// The screen colour of a QL colour: the bright colours of the palette, as
// near as it has the QL's full-strength ones.
constexpr console::Colour screen_colour(qlscreen::QlColour colour) {
    using console::Colour;
    constexpr Colour colours[qlscreen::ql_colour_count] = {
        Colour::black,       Colour::light_blue, Colour::light_red, Colour::light_magenta,
        Colour::light_green, Colour::light_cyan, Colour::yellow,    Colour::white};
    return colours[static_cast<int>(colour)];
}

}  // namespace qlstrip
