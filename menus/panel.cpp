// Frames are built line by line from the table of box characters, then
// written with the display layer; content lines carry blanks so a frame
// clears its inside.
#include "menus/panel.h"

#include "console/display.h"

namespace menus {

using console::FrameLineKind;

namespace {

// One line of a frame: left end, cell_width fills and a join per cell but
// the last, cell_width fills and the right end.
std::string build_frame_line(FrameLineKind kind, FrameLine outer, FrameLine inner,
                             std::uint8_t columns, std::uint8_t cell_width) {
    const console::LineChars& c = console::frame_line_chars(kind, outer, inner);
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

}  // namespace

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
