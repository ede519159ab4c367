// Framed panels: the frame drawer, which draws a single box or a grid of
// equal cells in single or double box lines and blanks the inside, and the
// Panel, a rectangle of the page with the colours of its captions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace menus {

struct Panel {
    std::uint8_t top = 0;     // page row of the top frame line
    std::uint8_t bottom = 0;  // page row of the bottom frame line
    std::uint8_t left = 0;
    std::uint8_t right = 0;
    std::uint8_t paper = 0;  // caption background
    std::uint8_t ink = 7;    // caption ink
};

// Line styles of a frame's border and of the lines between its cells.
inline constexpr std::uint8_t frame_single = 0;
inline constexpr std::uint8_t frame_double = 1;

enum class FrameLineKind : std::uint8_t { top = 0, content = 1, separator = 2, bottom = 3 };

// Draws cell_rows x cell_columns cells of cell_width columns and cell_height
// lines inside, top-left corner at (top_row, left_col), in ink on paper. The
// frame is 1 + cell_columns * (cell_width + 1) columns wide and
// 2 + cell_rows * cell_height + (cell_rows - 1) rows high; its inside is blanked.
void draw_frame(std::uint8_t outer_style, std::uint8_t inner_style, std::uint8_t cell_rows,
                std::uint8_t cell_height, std::uint8_t cell_columns, std::uint8_t cell_width,
                std::uint8_t top_row, std::uint8_t left_col, std::uint8_t paper, std::uint8_t ink);

// One line of a frame: left end, cell_width fills and a join per cell but
// the last, cell_width fills and the right end.
std::string build_frame_line(FrameLineKind kind, std::uint8_t outer_style, std::uint8_t inner_style,
                             std::uint8_t cell_columns, std::uint8_t cell_width);

// A new panel (paper 0, ink 7); null when no memory is left.
// Note the argument order: top, left, bottom, right.
std::unique_ptr<Panel> panel_new(std::uint8_t top, std::uint8_t left, std::uint8_t bottom,
                                 std::uint8_t right);
// Releases the panel; null is allowed.
void panel_free(std::unique_ptr<Panel> panel);

// Writes text on page row top + row_offset, centred on the panel's width
// (a text wider than the panel starts left of it), in the panel's colours.
void panel_centred_text(const Panel& panel, std::string_view text, int row_offset);

}  // namespace menus
