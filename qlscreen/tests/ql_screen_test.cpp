// The model's settings where the reference screens do not reach: values
// out of range refused, MODE 8 cursor positions, PAPER and STRIP, BLOCK at
// the edges.
#include "qlscreen/ql_screen.h"

#include <gtest/gtest.h>

namespace {

using qlscreen::CharSize;
using qlscreen::QlColour;
using qlscreen::QlScreen;
using qlscreen::ScreenMode;
using ScreenPoint = base::PixelPoint;

TEST(QlScreen, OutOfRangeSizesAndPositionsChangeNothing) {
    QlScreen screen(ScreenMode::mode4);
    ASSERT_TRUE(screen.set_char_size({1, 1}));
    ASSERT_TRUE(screen.set_cursor({.row = 200, .col = 100}));
    for (const CharSize size : {CharSize{4, 0}, CharSize{-1, 0}, CharSize{0, 2}, CharSize{0, -1}})
        EXPECT_FALSE(screen.set_char_size(size)) << size.width << "," << size.height;
    EXPECT_EQ(screen.char_size(), (CharSize{1, 1}));
    // A cell must start inside the window and end above its bottom.
    for (const ScreenPoint point :
         {ScreenPoint{.row = 0, .col = 512}, ScreenPoint{.row = 0, .col = -1},
          ScreenPoint{.row = -1, .col = 0}, ScreenPoint{.row = 237, .col = 0}})
        EXPECT_FALSE(screen.set_cursor(point)) << point;
    EXPECT_EQ(screen.cursor(), (ScreenPoint{.row = 200, .col = 100}));
    EXPECT_TRUE(screen.set_cursor({.row = 236, .col = 511}));
}

TEST(QlScreen, Mode8TakesAnOddXAsTheEvenOneBelow) {
    QlScreen mode8(ScreenMode::mode8);
    ASSERT_TRUE(mode8.set_cursor({.row = 3, .col = 61}));
    EXPECT_EQ(mode8.cursor(), (ScreenPoint{.row = 3, .col = 60}));
    QlScreen mode4(ScreenMode::mode4);
    ASSERT_TRUE(mode4.set_cursor({.row = 3, .col = 61}));
    EXPECT_EQ(mode4.cursor(), (ScreenPoint{.row = 3, .col = 61}));
}

TEST(QlScreen, PaperSetsTheStripTooAndClearFillsWithPaper) {
    QlScreen screen(ScreenMode::mode8);
    screen.set_paper(QlColour::cyan);
    EXPECT_EQ(screen.strip(), QlColour::cyan);
    screen.set_strip(QlColour::red);
    screen.clear();
    EXPECT_EQ(screen.pixel({.row = 0, .col = 0}), QlColour::cyan);
    EXPECT_EQ(screen.pixel({.row = 255, .col = 511}), QlColour::cyan);
    // No font attached: the cell is drawn blank, in the strip colour.
    screen.print_code('A');
    EXPECT_EQ(screen.pixel({.row = 0, .col = 0}), QlColour::red);
    EXPECT_EQ(screen.pixel({.row = 9, .col = 11}), QlColour::red);
    EXPECT_EQ(screen.pixel({.row = 9, .col = 12}), QlColour::cyan);
}

TEST(QlScreen, BlockIsCutToTheWindowAndMode4ShowsFourColours) {
    QlScreen screen(ScreenMode::mode4);
    screen.fill_block(base::PixelRect::sized(250, 500, 40, 40), QlColour::yellow);
    EXPECT_EQ(screen.pixel({.row = 255, .col = 511}), QlColour::white);  // yellow is white in MODE 4
    EXPECT_EQ(screen.pixel({.row = 255, .col = 499}), QlColour::black);
    screen.fill_block(base::PixelRect::sized(-5, -5, 10, 10), QlColour::magenta);
    EXPECT_EQ(screen.pixel({.row = 0, .col = 0}), QlColour::red);
    EXPECT_EQ(screen.pixel({.row = 5, .col = 5}), QlColour::black);
}

}  // namespace

// A cleared screen holds the paper's word everywhere: the first words of the
// colour blocks that the QL's own dumps show.
TEST(QlScreen, ClearFillsEveryWordWithThePapersBits) {
    const std::uint16_t mode4_words[] = {0x0000, 0x0000, 0x00FF, 0x00FF,
                                         0xFF00, 0xFF00, 0xFFFF, 0xFFFF};
    const std::uint16_t mode8_words[] = {0x0000, 0x0055, 0x00AA, 0x00FF,
                                         0xAA00, 0xAA55, 0xAAAA, 0xAAFF};
    for (const ScreenMode mode : {ScreenMode::mode4, ScreenMode::mode8}) {
        for (int c = 0; c < qlscreen::ql_colour_count; ++c) {
            QlScreen screen(mode);
            screen.set_paper(static_cast<QlColour>(c));
            screen.clear();
            const auto word = (mode == ScreenMode::mode4 ? mode4_words : mode8_words)[c];
            const auto& memory = screen.memory();
            for (std::size_t i = 0; i < memory.size(); i += 2) {
                ASSERT_EQ(memory[i], word >> 8) << "colour " << c << ", byte " << i;
                ASSERT_EQ(memory[i + 1], word & 0xFF) << "colour " << c << ", byte " << i + 1;
            }
        }
    }
}
