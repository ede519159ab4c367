// Framed panels: the frame drawer, which draws a single box or a grid of
// equal cells in single or double box lines (console/box_chars.h) and
// blanks the inside, and the
// Panel, a rectangle of the page with the colours of its captions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/box_chars.h"
#include "console/colour.h"
#include "console/layout.h"

namespace menus {

using console::FrameLine;

struct Panel {
    base::CellRect area;                                // the frame's outer edge
    console::Colour paper = console::Colour::black;     // caption background
    console::Colour ink = console::Colour::light_grey;  // caption ink
};

// How a frame is drawn: the line style of its border and of the lines
// between its cells, and its colours.
struct FrameStyle {
    FrameLine outer = FrameLine::single;
    FrameLine inner = FrameLine::single;
    console::Colour paper = console::Colour::black;
    console::Colour ink = console::Colour::green;
};

// The cells of a frame: `rows` x `columns` cells of `cell_height` lines and
// `cell_width` columns inside.
struct FrameGrid {
    std::uint8_t rows = 1;
    std::uint8_t cell_height = 0;
    std::uint8_t columns = 1;
    std::uint8_t cell_width = 0;
};

// Draws the grid with its top-left corner at `corner`. The frame is
// 1 + columns x (cell_width + 1) columns wide and 2 + rows x cell_height +
// (rows - 1) rows high; its inside is blanked.
void draw_frame(const FrameGrid& grid, base::CellPoint corner, const FrameStyle& style);

// Draws the single box whose outer edge is the panel's rectangle.
void draw_panel(const Panel& panel, const FrameStyle& style);

// Writes text on page row top + row_offset, centred on the panel's width
// (a text wider than the panel starts left of it), in the panel's colours.
void panel_centred_text(const Panel& panel, std::string_view text, int row_offset);

}  // namespace menus
