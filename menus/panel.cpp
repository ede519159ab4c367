// Frames are built line by line from a table of box characters indexed by
// the style index s = 2 x outer style + inner style, then written with the
// display layer; content lines carry blanks so a frame clears its inside.
#include "menus/panel.h"

#include <array>
#include <new>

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

std::size_t style_index(std::uint8_t outer_style, std::uint8_t inner_style) {
    return static_cast<std::size_t>(2 * (outer_style & 1) + (inner_style & 1));
}

}  // namespace

std::string build_frame_line(FrameLineKind kind, std::uint8_t outer_style, std::uint8_t inner_style,
                             std::uint8_t cell_columns, std::uint8_t cell_width) {
    const LineChars& c =
        frame_chars[style_index(outer_style, inner_style)][static_cast<std::size_t>(kind)];
    std::string line;
    line.reserve(1 + static_cast<std::size_t>(cell_columns) * (cell_width + 1u));
    line.push_back(static_cast<char>(c.left));
    for (int cell = 0; cell < cell_columns; ++cell) {
        line.append(cell_width, static_cast<char>(c.fill));
        line.push_back(static_cast<char>(cell + 1 < cell_columns ? c.join : c.right));
    }
    if (cell_columns == 0) line.push_back(static_cast<char>(c.right));
    return line;
}

void draw_frame(std::uint8_t outer_style, std::uint8_t inner_style, std::uint8_t cell_rows,
                std::uint8_t cell_height, std::uint8_t cell_columns, std::uint8_t cell_width,
                std::uint8_t top_row, std::uint8_t left_col, std::uint8_t paper, std::uint8_t ink) {
    console::set_background(paper);
    console::set_foreground(ink);
    const auto line = [&](FrameLineKind kind) {
        return build_frame_line(kind, outer_style, inner_style, cell_columns, cell_width);
    };
    const std::string content = line(FrameLineKind::content);
    const std::string separator = line(FrameLineKind::separator);
    int row = top_row;
    const auto write = [&](const std::string& text) {
        console::move_to(row++, left_col);
        console::put_text(text);
    };
    write(line(FrameLineKind::top));
    for (int cell_row = 0; cell_row < cell_rows; ++cell_row) {
        if (cell_row > 0) write(separator);
        for (int i = 0; i < cell_height; ++i) write(content);
    }
    write(line(FrameLineKind::bottom));
}

std::unique_ptr<Panel> panel_new(std::uint8_t top, std::uint8_t left, std::uint8_t bottom,
                                 std::uint8_t right) {
    // A panel that cannot be had is reported by the dialogue ("Falta memoria"),
    // so allocation failure must give null rather than throw.
    std::unique_ptr<Panel> panel(new (std::nothrow) Panel{});
    if (!panel) return nullptr;
    panel->top = top;
    panel->bottom = bottom;
    panel->left = left;
    panel->right = right;
    return panel;
}

void panel_free(std::unique_ptr<Panel> panel) {
    // The saved area, then the record, go with the owner.
    panel.reset();
}

void panel_centred_text(const Panel& panel, std::string_view text, int row_offset) {
    const int panel_width = panel.right - panel.left + 1;
    // Signed division truncating toward zero: a text wider than the panel
    // starts left of it.
    const int offset = (panel_width - static_cast<int>(text.size())) / 2;
    console::set_background(panel.paper);
    console::set_foreground(panel.ink);
    console::move_to(panel.top + row_offset, panel.left + offset);
    console::put_text(text);
}

}  // namespace menus
