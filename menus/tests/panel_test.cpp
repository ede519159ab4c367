#include "menus/panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/display.h"
#include "testing/screen_reader.h"

namespace {

using console::Colour;
using console::FrameLine;
using menus::FrameLineKind;
using testing_support::HeadlessSession;
using testing_support::read_cell;
using testing_support::read_text;

std::vector<int> codes(const std::string& text) {
    std::vector<int> out;
    for (char ch : text) out.push_back(static_cast<unsigned char>(ch));
    return out;
}

// Expands a run description: {code, repeat} pairs.
std::vector<int> runs(std::initializer_list<std::pair<int, int>> parts) {
    std::vector<int> out;
    for (auto [code, times] : parts) out.insert(out.end(), static_cast<std::size_t>(times), code);
    return out;
}

struct FrameLineCase {
    FrameLineKind kind;
    int outer;  // 0 single, 1 double
    int inner;
    std::vector<int> expected;  // two cells of width 2
};

TEST(BuildFrameLine, EveryKindInEveryStyle) {
    const auto line = [](int left, int fill, int join, int right) {
        return std::vector<int>{left, fill, fill, join, fill, fill, right};
    };
    const std::vector<FrameLineCase> cases = {
        {FrameLineKind::top, 0, 0, line(218, 196, 194, 191)},
        {FrameLineKind::content, 0, 0, line(179, 32, 179, 179)},
        {FrameLineKind::separator, 0, 0, line(195, 196, 197, 180)},
        {FrameLineKind::bottom, 0, 0, line(192, 196, 193, 217)},
        {FrameLineKind::top, 0, 1, line(218, 196, 210, 191)},
        {FrameLineKind::content, 0, 1, line(179, 32, 186, 179)},
        {FrameLineKind::separator, 0, 1, line(198, 205, 206, 181)},
        {FrameLineKind::bottom, 0, 1, line(192, 196, 208, 217)},
        {FrameLineKind::top, 1, 0, line(201, 205, 209, 187)},
        {FrameLineKind::content, 1, 0, line(186, 32, 179, 186)},
        {FrameLineKind::separator, 1, 0, line(199, 196, 197, 182)},
        {FrameLineKind::bottom, 1, 0, line(200, 205, 207, 188)},
        {FrameLineKind::top, 1, 1, line(201, 205, 203, 187)},
        {FrameLineKind::content, 1, 1, line(186, 32, 186, 186)},
        {FrameLineKind::separator, 1, 1, line(204, 205, 206, 185)},
        {FrameLineKind::bottom, 1, 1, line(200, 205, 202, 188)},
    };
    for (const FrameLineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " outer "
                                        << int{c.outer} << " inner " << int{c.inner});
        EXPECT_EQ(codes(menus::build_frame_line(c.kind, static_cast<FrameLine>(c.outer),
                                                static_cast<FrameLine>(c.inner), 2, 2)),
                  c.expected);
    }
}

TEST(DrawFrame, MainScreenFrameCoversRowsOneToThree) {
    HeadlessSession session;
    menus::draw_panel({.area = console::main_frame}, {});
    EXPECT_EQ(codes(read_text(1, 0, 80)), runs({{218, 1}, {196, 78}, {191, 1}}));
    EXPECT_EQ(codes(read_text(2, 0, 80)), runs({{179, 1}, {32, 78}, {179, 1}}));
    EXPECT_EQ(codes(read_text(3, 0, 80)), runs({{192, 1}, {196, 78}, {217, 1}}));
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
    menus::draw_frame({.rows = 2, .cell_height = 1, .columns = 3, .cell_width = 4}, {6, 10},
                      {.inner = FrameLine::double_line, .ink = Colour::light_grey});
    EXPECT_EQ(codes(read_text(6, 10, 16)),
              runs({{218, 1}, {196, 4}, {210, 1}, {196, 4}, {210, 1}, {196, 4}, {191, 1}}));
    EXPECT_EQ(codes(read_text(7, 10, 16)),
              runs({{179, 1}, {32, 4}, {186, 1}, {32, 4}, {186, 1}, {32, 4}, {179, 1}}));
    EXPECT_EQ(codes(read_text(8, 10, 16)),
              runs({{198, 1}, {205, 4}, {206, 1}, {205, 4}, {206, 1}, {205, 4}, {181, 1}}));
    EXPECT_EQ(codes(read_text(9, 10, 16)), codes(read_text(7, 10, 16)));
    EXPECT_EQ(codes(read_text(10, 10, 16)),
              runs({{192, 1}, {196, 4}, {208, 1}, {196, 4}, {208, 1}, {196, 4}, {217, 1}}));
    // Five rows by sixteen columns, nothing beyond.
    EXPECT_EQ(read_text(5, 10, 16), std::string(16, 'X'));
    EXPECT_EQ(read_text(11, 10, 16), std::string(16, 'X'));
    EXPECT_EQ(read_cell(7, 9).ch, 'X');
    EXPECT_EQ(read_cell(7, 26).ch, 'X');
}

TEST(DrawFrame, CellHeightZeroDrawsOnlyBordersAndSeparators) {
    HeadlessSession session;
    menus::draw_frame({.rows = 2, .cell_height = 0, .columns = 1, .cell_width = 3}, {10, 0}, {});
    EXPECT_EQ(codes(read_text(10, 0, 5)), runs({{218, 1}, {196, 3}, {191, 1}}));
    EXPECT_EQ(codes(read_text(11, 0, 5)), runs({{195, 1}, {196, 3}, {180, 1}}));
    EXPECT_EQ(codes(read_text(12, 0, 5)), runs({{192, 1}, {196, 3}, {217, 1}}));
    EXPECT_EQ(read_cell(13, 0).ch, ' ');
}

struct CentredCase {
    std::string text;
    int expected_column;
};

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
        menus::panel_centred_text(panel, c.text, 2);
        EXPECT_EQ(read_text(7, c.expected_column, static_cast<int>(c.text.size())), c.text);
        EXPECT_EQ(read_cell(7, c.expected_column - 1).ch, ' ');
        EXPECT_EQ(read_cell(7, c.expected_column).foreground, 14);
        EXPECT_EQ(read_cell(7, c.expected_column).background, 1);
    }
}

}  // namespace
