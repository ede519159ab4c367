// The box characters of code page 437 that every frame and rule on the page
// is drawn with, in one table: a frame line is its left end, its fill, the
// join between two cells and its right end, for each line of a frame and
// each mix of border and divider styles.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace console {

// The line styles of the box characters.
enum class FrameLine : unsigned char { single = 0, double_line = 1 };

// The lines of a frame, from its top edge down.
enum class FrameLineKind : std::uint8_t { top = 0, content = 1, separator = 2, bottom = 3 };

struct LineChars {
    std::uint8_t left;
    std::uint8_t fill;
    std::uint8_t join;
    std::uint8_t right;
};

// By style index 2 x border style + divider style, then by FrameLineKind.
inline constexpr std::array<std::array<LineChars, 4>, 4> frame_chars = {{
    // All single.
    {{{218, 196, 194, 191}, {179, 32, 179, 179}, {195, 196, 197, 180}, {192, 196, 193, 217}}},
    // Single border, double dividers.
    {{{218, 196, 210, 191}, {179, 32, 186, 179}, {198, 205, 206, 181}, {192, 196, 208, 217}}},
    // Double border, single dividers.
    {{{201, 205, 209, 187}, {186, 32, 179, 186}, {199, 196, 197, 182}, {200, 205, 207, 188}}},
    // All double.
    {{{201, 205, 203, 187}, {186, 32, 186, 186}, {204, 205, 206, 185}, {200, 205, 202, 188}}},
}};

// The characters of one line of a frame with `border` edges and `divider`
// lines between its cells.
constexpr const LineChars& frame_line_chars(FrameLineKind kind, FrameLine border,
                                            FrameLine divider) {
    const std::size_t style =
        2 * static_cast<std::size_t>(border) + static_cast<std::size_t>(divider);
    return frame_chars[style][static_cast<std::size_t>(kind)];
}

// A straight rule is drawn with the characters of a frame's edges: the
// fill of its top line across, the ends of its content lines down.
constexpr std::uint8_t horizontal_rule_char(FrameLine style) {
    return frame_line_chars(FrameLineKind::top, style, style).fill;
}
constexpr std::uint8_t vertical_rule_char(FrameLine style) {
    return frame_line_chars(FrameLineKind::content, style, style).left;
}

static_assert(horizontal_rule_char(FrameLine::single) == 196);
static_assert(vertical_rule_char(FrameLine::double_line) == 186);

}  // namespace console
