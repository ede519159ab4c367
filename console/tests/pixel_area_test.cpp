#include "console/pixel_area.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/host.h"
#include "testing/screen_reader.h"

namespace console {
std::ostream& operator<<(std::ostream& out, const PixelBox& box) {
    return out << "x " << box.x1 << "-" << box.x2 << ", y " << box.y1 << "-" << box.y2;
}
}  // namespace console

namespace {

using console::Colour;
using console::PixelArea;
using console::PixelBox;

platform::Surface& surface() {
    return *platform::current_surface();
}

// The screen pixels of the colour, or an empty box {0, 0, -1, -1}, when
// they do not form exactly one solid box.
PixelBox painted_box(std::uint8_t colour) {
    PixelBox box{640, 480, -1, -1};
    int count = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (surface().at(x, y) == colour) {
                box = {std::min(box.x1, x), std::min(box.y1, y), std::max(box.x2, x),
                       std::max(box.y2, y)};
                ++count;
            }
    if (count == 0 || count != (box.x2 - box.x1 + 1) * (box.y2 - box.y1 + 1)) return {0, 0, -1, -1};
    return box;
}

// The page rectangle from cell row 0 to cell row 29: the whole screen.
constexpr base::CellRect whole_screen = {-3, 0, 26, 79};

TEST(PixelArea, TakesItsPixelsFromTheCells) {
    EXPECT_EQ(console::pixel_area({6, 1, 20, 30}), (PixelArea{8, 144, 240, 240}));
    EXPECT_EQ(console::pixel_area({3, 33, 20, 78}), (PixelArea{264, 96, 368, 288}));
    EXPECT_EQ(console::pixel_area(whole_screen), (PixelArea{0, 0, 640, 480}));
}

TEST(PixelArea, BoxesUseTheGroupMasksAndTouchNothingElse) {
    testing_support::HeadlessSession session;
    const PixelArea screen = console::pixel_area(whole_screen);
    const PixelBox cases[] = {{5, 0, 5, 0},        {6, 0, 17, 0}, {0, 3, 7, 3},
                              {8, 10, 15, 12},     {7, 5, 8, 6},  {100, 200, 531, 205},
                              {632, 479, 639, 479}};
    for (const PixelBox& box : cases) {
        surface().pixels.fill(9);
        surface().clear_changes();
        console::fill_area_pixels(screen, box, Colour::light_red);
        EXPECT_EQ(painted_box(12), box);
        int others = 0;
        for (std::uint8_t p : surface().pixels) others += p == 9;
        EXPECT_EQ(others, 640 * 480 - (box.x2 - box.x1 + 1) * (box.y2 - box.y1 + 1)) << box;
        // The window is told of exactly the 8 x 16 blocks the box touches.
        for (int row = 0; row < platform::Surface::block_rows; ++row)
            for (int column = 0; column < platform::Surface::block_columns; ++column)
                ASSERT_EQ(surface().changed_blocks(row)[static_cast<std::size_t>(column)],
                          row >= box.y1 / 16 && row <= box.y2 / 16 && column >= box.x1 / 8 &&
                              column <= box.x2 / 8)
                    << box << ": block " << row << ", " << column;
    }
}

// Area pixels are offset by the area's corner and clipped to the area.
TEST(PixelArea, BoxesAreClippedToTheArea) {
    testing_support::HeadlessSession session;
    const PixelArea editor = console::pixel_area({6, 1, 20, 30});
    struct Case {
        PixelBox box, expected;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {8, 144, 8, 144}},
        {{3, 2, 20, 4}, {11, 146, 28, 148}},
        {{-5, -5, 300, 300}, {8, 144, 247, 383}},
        {{230, 230, 400, 400}, {238, 374, 247, 383}},
    };
    for (const Case& c : cases) {
        surface().pixels.fill(0);
        console::fill_area_pixels(editor, c.box, Colour::magenta);
        EXPECT_EQ(painted_box(5), c.expected) << c.box;
    }
    surface().pixels.fill(0);
    console::fill_area_pixels(editor, {240, 0, 300, 10}, Colour::magenta);
    EXPECT_EQ(painted_box(5), (PixelBox{0, 0, -1, -1}));
}

TEST(PixelArea, GroupMaskReplacesTheColourOfTheMaskedPixelsOnly) {
    testing_support::HeadlessSession session;
    const PixelArea font_view = console::pixel_area({3, 33, 20, 78});
    surface().pixels.fill(9);  // 1001: a combining write would give 13 with red
    surface().clear_changes();
    console::paint_area_group(font_view, 3, 10, 0xA5, Colour::red);
    const std::uint8_t expected[8] = {4, 9, 4, 9, 9, 4, 9, 4};
    for (int bit = 0; bit < 8; ++bit) EXPECT_EQ(surface().at(288 + bit, 106), expected[bit]) << bit;
    EXPECT_EQ(surface().at(287, 106), 9);
    EXPECT_EQ(surface().at(296, 106), 9);
    EXPECT_TRUE(surface().changed_blocks(6)[36]);
    EXPECT_EQ(surface().changed_blocks(6).count(), 1u);
    // Groups past the area's right or bottom edge are not painted.
    surface().pixels.fill(9);
    console::paint_area_group(font_view, 46, 0, 0xFF, Colour::red);
    console::paint_area_group(font_view, 0, 288, 0xFF, Colour::red);
    console::paint_area_group(font_view, -1, 0, 0xFF, Colour::red);
    EXPECT_EQ(painted_box(4), (PixelBox{0, 0, -1, -1}));
}

}  // namespace
