/*
 * Draws frames, panels and centred text on a headless screen and compares the cells with pictures
 * written out in the tests. A frame is given as a grid of cells plus a top left corner, and its
 * size follows from the grid, with one line for each border and each divider. The checks cover the
 * line characters and how they join, the colours, the blanked inside, and the cells just beyond
 * the frame, which must stay untouched.
 */
#include "menus/panel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/display.h"
#include "testing/screen_reader.h"

namespace {

using console::Colour;
using console::FrameLine;
using testing_support::HeadlessSession;
using testing_support::read_cell;
using testing_support::read_text;
using testing_support::read_text_utf8;
using testing_support::repeated;

// The rows of a drawn frame, decoded from the screen: `rows` page rows of
// `width` cells from (top, left).
std::vector<std::string> picture(int top, int left, int rows, int width) {
    std::vector<std::string> shown;
    // The end row is exclusive: top 8 with 5 rows reads rows 8 to 12.
    for (int row = top; row < top + rows; ++row) shown.push_back(read_text_utf8(row, left, width));
    return shown;
}

// The outer style is for the border and the inner one for the dividers. Two by two cells of two
// columns and one row make 2 * 2 + 3 = 7 columns and 2 * 1 + 3 = 5 rows, the size of every
// expected picture.
struct FrameStyleCase {
    FrameLine outer;
    FrameLine inner;
    std::vector<std::string> expected;
};

// GoogleTest uses this operator to print the parameter when a case fails. It must stay in the same
// namespace as FrameStyleCase to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const FrameStyleCase& c) {
    return out << (c.outer == FrameLine::single ? "single" : "double") << " border, "
               << (c.inner == FrameLine::single ? "single" : "double") << " dividers";
}

class FrameStyles : public testing::TestWithParam<FrameStyleCase> {};

// Two by two cells of two columns and one row: every line of a frame, with
// its ends and joins, in each mix of border and divider styles.
TEST_P(FrameStyles, DrawEveryLineOfTheFrame) {
    HeadlessSession session;
    menus::draw_frame({.rows = 2, .cell_height = 1, .columns = 2, .cell_width = 2}, {8, 20},
                      {.outer = GetParam().outer, .inner = GetParam().inner});
    EXPECT_EQ(picture(8, 20, 5, 7), GetParam().expected);
}

// Corners depend on the border style alone. Where a divider meets the border, the character needs
// both styles: "╥" is a single border line with a double divider going down, "╤" the reverse.
INSTANTIATE_TEST_SUITE_P(
    AllMixes, FrameStyles,
    testing::Values(FrameStyleCase{FrameLine::single,
                                   FrameLine::single,
                                   {"┌──┬──┐", "│  │  │", "├──┼──┤", "│  │  │", "└──┴──┘"}},
                    FrameStyleCase{FrameLine::single,
                                   FrameLine::double_line,
                                   {"┌──╥──┐", "│  ║  │", "╞══╬══╡", "│  ║  │", "└──╨──┘"}},
                    FrameStyleCase{FrameLine::double_line,
                                   FrameLine::single,
                                   {"╔══╤══╗", "║  │  ║", "╟──┼──╢", "║  │  ║", "╚══╧══╝"}},
                    FrameStyleCase{FrameLine::double_line,
                                   FrameLine::double_line,
                                   {"╔══╦══╗", "║  ║  ║", "╠══╬══╣", "║  ║  ║", "╚══╩══╝"}}));

TEST(DrawFrame, MainScreenFrameCoversRowsOneToThree) {
    HeadlessSession session;
    menus::draw_panel({.area = console::main_frame}, {});
    // The line character takes several bytes in UTF-8, so std::string(78, c) cannot build this
    // run. With the two corners it makes the full 80 columns.
    const std::string across = repeated("─", 78);
    EXPECT_EQ(picture(1, 0, 3, 80),
              (std::vector<std::string>{"┌" + across + "┐", "│" + std::string(78, ' ') + "│",
                                        "└" + across + "┘"}));
    // The panel sets nothing but its area, so these are the default colours.
    EXPECT_EQ(read_cell(1, 0).foreground, 2);
    EXPECT_EQ(read_cell(1, 0).background, 0);
    EXPECT_EQ(read_cell(3, 79).foreground, 2);
}

TEST(DrawFrame, GridOfTwoByThreeCellsWithDoubleDividers) {
    HeadlessSession session;
    // Text under the frame shows that content lines blank the inside.
    for (int row = 5; row <= 11; ++row) {
        console::move_to(row, 8);
        console::put_text(std::string(20, 'X'));
    }
    // Three cells of 4 columns and 4 vertical lines make 16 columns, 10 to 25; two one-row cells
    // and 3 horizontal lines make rows 6 to 10. The X block reaches further on all four sides, so
    // the rows and columns next to the frame can be checked for stray output.
    menus::draw_frame({.rows = 2, .cell_height = 1, .columns = 3, .cell_width = 4}, {6, 10},
                      {.inner = FrameLine::double_line, .ink = Colour::light_grey});
    EXPECT_EQ(picture(6, 10, 5, 16), (std::vector<std::string>{
                                         "┌────╥────╥────┐",
                                         "│    ║    ║    │",
                                         "╞════╬════╬════╡",
                                         "│    ║    ║    │",
                                         "└────╨────╨────┘",
                                     }));
    // Five rows by sixteen columns, nothing beyond.
    EXPECT_EQ(read_text(5, 10, 16), std::string(16, 'X'));
    EXPECT_EQ(read_text(11, 10, 16), std::string(16, 'X'));
    EXPECT_EQ(read_cell(7, 9).ch, 'X');
    EXPECT_EQ(read_cell(7, 26).ch, 'X');
}

TEST(DrawFrame, CellHeightZeroDrawsOnlyBordersAndSeparators) {
    HeadlessSession session;
    // With no content rows, two grid rows leave just their 3 horizontal lines, on rows 10 to 12,
    // so row 13 must still be blank.
    menus::draw_frame({.rows = 2, .cell_height = 0, .columns = 1, .cell_width = 3}, {10, 0}, {});
    EXPECT_EQ(picture(10, 0, 3, 5), (std::vector<std::string>{"┌───┐", "├───┤", "└───┘"}));
    EXPECT_EQ(read_cell(13, 0).ch, ' ');
}

struct CentredCase {
    std::string text;
    int expected_column;
};

// Division rounds towards zero, which matters once the text is wider than the panel: -3 / 2 is -1
// and gives column 20 - 1 = 19, where rounding down would give 18.
TEST(Panel, CentredTextUsesTruncatingSignedDivision) {
    // A panel of width 10 at columns 20-29.
    const std::vector<CentredCase> cases = {
        {"abcd", 23},           // (10 - 4) / 2 = 3
        {"abc", 23},            // (10 - 3) / 2 = 3
        {"abcdefghijklm", 19},  // (10 - 13) / 2 = -1: one column left of the panel
    };
    for (const CentredCase& c : cases) {
        SCOPED_TRACE(c.text);
        HeadlessSession session;
        const menus::Panel panel{
            .area = {5, 20, 9, 29}, .paper = Colour::blue, .ink = Colour::yellow};
        // The row is an offset from the panel's top: 5 + 2 = 7, the row read below. The panel
        // itself is not drawn, so the colours checked come from this call.
        menus::panel_centred_text(panel, c.text, 2);
        EXPECT_EQ(read_text(7, c.expected_column, static_cast<int>(c.text.size())), c.text);
        // A blank just before the text rules out a start further left.
        EXPECT_EQ(read_cell(7, c.expected_column - 1).ch, ' ');
        EXPECT_EQ(read_cell(7, c.expected_column).foreground, 14);
        EXPECT_EQ(read_cell(7, c.expected_column).background, 1);
    }
}

}  // namespace
