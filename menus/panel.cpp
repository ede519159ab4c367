// Frames are built line by line from a table of box characters indexed by
// the style index s = 2 x outer style + inner style, then written with the
// display layer; content lines carry blanks so a frame clears its inside.
#include "menus/panel.h"

#include <array>

#include "console/display.h"

namespace menus {
namespace {

// One line kind's characters for each style index.
struct LineChars {
    std::uint8_t left;
    std::uint8_t fill;
    std::uint8_t join;
    std::uint8_t right;
};

using StyleChars = std::array<LineChars, 4>;  // by FrameLineKind

constexpr std::array<StyleChars, 4> frame_chars = {{
    // s = 0: all single.
    {{{218, 196, 194, 191}, {179, 32, 179, 179}, {195, 196, 197, 180}, {192, 196, 193, 217}}},
    // s = 1: single border, double dividers.
    {{{218, 196, 210, 191}, {179, 32, 186, 179}, {198, 205, 206, 181}, {192, 196, 208, 217}}},
    // s = 2: double border, single dividers.
    {{{201, 205, 209, 187}, {186, 32, 179, 186}, {199, 196, 197, 182}, {200, 205, 207, 188}}},
    // s = 3: all double.
    {{{201, 205, 203, 187}, {186, 32, 186, 186}, {204, 205, 206, 185}, {200, 205, 202, 188}}},
}};

std::size_t style_index(FrameLine outer, FrameLine inner) {
    return 2 * static_cast<std::size_t>(outer) + static_cast<std::size_t>(inner);
}

}  // namespace

std::string build_frame_line(FrameLineKind kind, FrameLine outer, FrameLine inner,
                             std::uint8_t columns, std::uint8_t cell_width) {
    const LineChars& c = frame_chars[style_index(outer, inner)][static_cast<std::size_t>(kind)];
    std::string line;
    line.reserve(1 + static_cast<std::size_t>(columns) * (cell_width + 1u));
    line.push_back(static_cast<char>(c.left));
    for (int cell = 0; cell < columns; ++cell) {
        line.append(cell_width, static_cast<char>(c.fill));
        line.push_back(static_cast<char>(cell + 1 < columns ? c.join : c.right));
    }
    if (columns == 0) line.push_back(static_cast<char>(c.right));
    return line;
}

void draw_frame(const FrameGrid& grid, base::CellPoint corner, const FrameStyle& style) {
    console::set_background(style.paper);
    console::set_foreground(style.ink);
    const auto line = [&](FrameLineKind kind) {
        return build_frame_line(kind, style.outer, style.inner, grid.columns, grid.cell_width);
    };
    const std::string content = line(FrameLineKind::content);
    const std::string separator = line(FrameLineKind::separator);
    int row = corner.row;
    const auto write = [&](const std::string& text) {
        console::move_to(row++, corner.col);
        console::put_text(text);
    };
    write(line(FrameLineKind::top));
    for (int cell_row = 0; cell_row < grid.rows; ++cell_row) {
        if (cell_row > 0) write(separator);
        for (int i = 0; i < grid.cell_height; ++i) write(content);
    }
    write(line(FrameLineKind::bottom));
}

void draw_panel(const Panel& panel, const FrameStyle& style) {
    const base::CellRect& area = panel.area;
    draw_frame({.rows = 1,
                .cell_height = static_cast<std::uint8_t>(area.height() - 2),
                .columns = 1,
                .cell_width = static_cast<std::uint8_t>(area.width() - 2)},
               {area.top, area.left}, style);
}

void panel_centred_text(const Panel& panel, std::string_view text, int row_offset) {
    const int panel_width = panel.area.width();
    // Signed division truncating toward zero: a text wider than the panel
    // starts left of it.
    const int offset = (panel_width - static_cast<int>(text.size())) / 2;
    console::set_background(panel.paper);
    console::set_foreground(panel.ink);
    console::move_to(panel.area.top + row_offset, panel.area.left + offset);
    console::put_text(text);
}

}  // namespace menus
