/*
 * Checks how page cells become pixel rectangles and how boxes and 8-pixel groups are painted
 * inside them. The surface is first filled with one colour, then a single call paints with
 * another, and the bounding box of the painted pixels is compared with the expected one. Some
 * tests also check the blocks marked as changed, which decide what the window redraws.
 */
#include "console/pixel_area.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/host_factory.h"
#include "testing/screen_reader.h"
#include "testing/surface_probe.h"

namespace {

using base::PixelRect;
using console::Colour;
using testing_support::painted_box;
using testing_support::surface;

// The page rectangle from cell row 0 to cell row 29: the whole screen.
constexpr base::CellRect whole_screen = {-3, 0, 26, 79};

TEST(PixelArea, TakesItsPixelsFromTheCells) {
    // Rows have 16 pixels and columns 8, with page row 0 at grid row 3: the top is (6 + 3) x 16 =
    // 144 and the bottom (20 + 4) x 16 - 1 = 383.
    EXPECT_EQ(console::pixel_area({6, 1, 20, 30}), (PixelRect{144, 8, 383, 247}));
    EXPECT_EQ(console::pixel_area({3, 33, 20, 78}), (PixelRect{96, 264, 383, 631}));
    EXPECT_EQ(console::pixel_area(whole_screen), (PixelRect{0, 0, 479, 639}));
}

TEST(PixelArea, BoxesUseTheGroupMasksAndTouchNothingElse) {
    testing_support::HeadlessSession session;
    const PixelRect screen = console::pixel_area(whole_screen);
    // The boxes start and end inside a group, on its edges and across several. Columns 6 to 17
    // take two pixels of group 0, the whole of group 1 and two pixels of group 2.
    const PixelRect cases[] = {{0, 5, 0, 5},        {0, 6, 0, 17}, {3, 0, 3, 7},
                               {10, 8, 12, 15},     {5, 7, 6, 8},  {200, 100, 205, 531},
                               {479, 632, 479, 639}};
    for (const PixelRect& box : cases) {
        surface().pixels.fill(9);
        surface().clear_changes();
        console::fill_area_pixels(screen, box, Colour::light_red);
        EXPECT_EQ(painted_box(12), box);
        // The bounding box alone would miss holes in the box, so the untouched pixels are counted
        // as well.
        int others = 0;
        for (std::uint8_t p : surface().pixels) others += p == 9;
        EXPECT_EQ(others, 640 * 480 - box.width() * box.height()) << box;
        // The window is told of exactly the 8 x 16 blocks the box touches.
        for (int row = 0; row < platform::Surface::block_rows; ++row)
            for (int column = 0; column < platform::Surface::block_columns; ++column)
                ASSERT_EQ(surface().changed_blocks(row)[static_cast<std::size_t>(column)],
                          row >= box.top / 16 && row <= box.bottom / 16 && column >= box.left / 8 &&
                              column <= box.right / 8)
                    << box << ": block " << row << ", " << column;
    }
}

// Area pixels are offset by the area's corner and clipped to the area.
TEST(PixelArea, BoxesAreClippedToTheArea) {
    testing_support::HeadlessSession session;
    // This area is 240 x 240 pixels with its corner at row 144, column 8, so box {2, 3, 4, 20}
    // starts at screen pixel 146, 11.
    const PixelRect editor = console::pixel_area({6, 1, 20, 30});
    struct Case {
        PixelRect box, expected;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {144, 8, 144, 8}},
        {{2, 3, 4, 20}, {146, 11, 148, 28}},
        {{-5, -5, 300, 300}, {144, 8, 383, 247}},
        {{230, 230, 400, 400}, {374, 238, 383, 247}},
    };
    for (const Case& c : cases) {
        surface().pixels.fill(0);
        console::fill_area_pixels(editor, c.box, Colour::magenta);
        EXPECT_EQ(painted_box(5), c.expected) << c.box;
    }
    surface().pixels.fill(0);
    // Column 240 is the first one past the area, so nothing of this box is left after clipping.
    console::fill_area_pixels(editor, {0, 240, 10, 300}, Colour::magenta);
    EXPECT_EQ(painted_box(5), std::nullopt);
}

TEST(PixelArea, GroupMaskReplacesTheColourOfTheMaskedPixelsOnly) {
    testing_support::HeadlessSession session;
    const PixelRect font_view = console::pixel_area({3, 33, 20, 78});
    surface().pixels.fill(9);  // 1001: a combining write would give 13 with red
    surface().clear_changes();
    // Group 3 starts at x 264 + 24 = 288, and row 10 is y 96 + 10 = 106. Mask 0xA5 is 10100101, so
    // pixels 0, 2, 5 and 7 turn red.
    console::paint_area_group(font_view, 3, 10, 0xA5, Colour::red);
    const std::uint8_t expected[8] = {4, 9, 4, 9, 9, 4, 9, 4};
    for (int bit = 0; bit < 8; ++bit) EXPECT_EQ(surface().at(288 + bit, 106), expected[bit]) << bit;
    EXPECT_EQ(surface().at(287, 106), 9);
    EXPECT_EQ(surface().at(296, 106), 9);
    // Pixel 288, 106 lies in block row 106 / 16 = 6 and block column 288 / 8 = 36.
    EXPECT_TRUE(surface().changed_blocks(6)[36]);
    EXPECT_EQ(surface().changed_blocks(6).count(), 1u);
    // Groups past the area's right or bottom edge are not painted.
    surface().pixels.fill(9);
    // The area is 46 cells wide and 288 pixels high, so 46 and 288 are the first group and row
    // outside it.
    console::paint_area_group(font_view, 46, 0, 0xFF, Colour::red);
    console::paint_area_group(font_view, 0, 288, 0xFF, Colour::red);
    console::paint_area_group(font_view, -1, 0, 0xFF, Colour::red);
    EXPECT_EQ(painted_box(4), std::nullopt);
}

}  // namespace
