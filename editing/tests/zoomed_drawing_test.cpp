/*
 * Checks how world coordinates become pixels, first as plain numbers and then through what is
 * painted on the headless screen. The drawing tests start from a cleared surface, paint through a
 * viewport with a chosen world window, and read the result back as the box of one colour number.
 * Expected boxes are screen pixels in the order top, left, bottom, right, while world_to_pixel
 * answers relative to the area's corner.
 */
#include <gtest/gtest.h>

#include "editing/bitmap_editor.h"
#include "editing/tests/editor_pixels.h"
#include "editing/viewport.h"
#include "testing/screen_reader.h"

namespace editing_tests {
namespace {

using base::PixelPoint;
using editing::Viewport;

// GoogleTest builds the fixture anew for each test, so a window set in one test never reaches the
// next.
class ZoomedDrawing : public ::testing::Test {
protected:
    testing_support::HeadlessSession session;
    Viewport editor_view = editing::viewport_new({6, 1, 20, 30});
};

// The expected values put page row r at pixel 16 * (r + 3) and column c at 8 * c: row 6 starts at
// 144, and column 30 ends at 30 * 8 + 7 = 247.
TEST_F(ZoomedDrawing, NewViewportTakesItsPixelsFromTheCells) {
    EXPECT_EQ(editor_view.area, (PixelRect{144, 8, 383, 247}));
    EXPECT_EQ(editor_view.window.x_extent, 100.0f);
    EXPECT_EQ(editor_view.window.y_extent, 100.0f);
    const auto font_view = editing::viewport_new({3, 33, 20, 78});
    EXPECT_EQ(font_view.area, (PixelRect{96, 264, 383, 631}));
}

// World points of the default window run bottom to top; mirrored and
// offset windows shift and flip the mapping.
TEST_F(ZoomedDrawing, WorldToPixelFollowsTheWindow) {
    struct Case {
        float x_extent, y_extent, x_offset, y_offset, x, y;
        PixelPoint expected;  // {row, col}
    };
    // With offset 10, x = 0 gives (0 + 10) * 240 / 100 = 24, less 0.5 is 23.5, truncated to column
    // 23.
    const Case cases[] = {
        {100, 100, 0, 0, 0, 0, {239, 0}},      // bottom left
        {100, 100, 0, 0, 100, 100, {0, 239}},  // top right (240 - 0.5 clamps)
        {100, 100, 0, 0, 50, 50, {119, 119}},  // 120 - 0.5 truncates
        {-100, 100, 0, 0, 0, 0, {239, 239}},   // x mirrored
        {-100, 100, 0, 0, 100, 0, {239, 0}},
        {100, 100, 10, 0, 0, 0, {239, 23}},  // offset 10 = 24 pixels
        {1000, -1000, 0, 0, 0, 0, {0, 0}},   // y grows downward
        {1000, -1000, 0, 0, 125, 1000, {239, 29}},
        {100, 100, 0, 0, -1e6f, 1e6f, {0, 0}},  // far outside clamps
        // 3.49999992 - 0.5 in double; single precision would round it up to 3.
        {1000, -1000, 0, 0, 14.583333f, 14.583333f, {2, 2}},
    };
    for (const Case& c : cases) {
        editing::viewport_set_window(editor_view, {c.x_extent, c.y_extent, c.x_offset, c.y_offset});
        const PixelPoint p = editing::world_to_pixel(editor_view, c.x, c.y);
        EXPECT_EQ(p, c.expected) << "window " << c.x_extent << "," << c.y_extent << " offsets "
                                 << c.x_offset << "," << c.y_offset << " point " << c.x << ","
                                 << c.y;
    }
}

TEST_F(ZoomedDrawing, WorldRectanglesPaintTheirPixels) {
    struct Case {
        const char* what;
        float x_extent, y_extent;
        float x1, y1, x2, y2;
        PixelRect expected;  // screen pixels
    };
    // The neighbour's left edge is 125 * 240 / 1000 - 0.5 = 29.5, so area column 29 and screen
    // column 8 + 29 = 37, which is also the first cell's right edge.
    const Case cases[] = {
        {"default window, whole area", 100, 100, 0, 0, 100, 100, {144, 8, 383, 247}},
        {"corners swapped", 100, 100, 100, 100, 0, 0, {144, 8, 383, 247}},
        {"corners mixed", 100, 100, 0, 100, 100, 0, {144, 8, 383, 247}},
        {"editor window, first cell", 1000, -1000, 0, 0, 125, 111.111f, {144, 8, 170, 37}},
        {"editor window, first cell swapped", 1000, -1000, 125, 111.111f, 0, 0, {144, 8, 170, 37}},
        {"editor window, right neighbour", 1000, -1000, 125, 0, 250, 111.111f, {144, 37, 170, 67}},
        // Wholly outside: the corners clamp to the nearest edge, leaving a line.
        {"right of the window", 100, 100, 200, 20, 300, 30, {311, 247, 335, 247}},
        {"below the window", 100, 100, 10, -50, 20, -10, {383, 31, 383, 55}},
        {"above and left", 100, 100, -30, 150, -10, 120, {144, 8, 144, 8}},
    };
    for (const Case& c : cases) {
        // Without clearing, magenta from the previous case would widen the box or leave it not
        // solid, and painted_box would then give none.
        fill_surface(0);
        editing::viewport_set_window(editor_view, {c.x_extent, c.y_extent});
        editing::fill_world_rect(editor_view, {c.x1, c.y1, c.x2, c.y2}, console::Colour::magenta);
        EXPECT_EQ(painted_box(5), c.expected) << c.what;
    }
}

TEST_F(ZoomedDrawing, TouchingWorldRectanglesShareOneLineOwnedByTheLater) {
    fill_surface(0);
    editing::viewport_set_window(editor_view, {.x_extent = 1000, .y_extent = -1000});
    editing::fill_world_rect(editor_view, {0, 0, 125, 111.111f}, console::Colour::light_grey);
    // Both rectangles include column 37; painted second, red takes it and light grey ends at 36.
    editing::fill_world_rect(editor_view, {125, 0, 250, 111.111f}, console::Colour::red);
    EXPECT_EQ(painted_box(7), (PixelRect{144, 8, 170, 36}));
    EXPECT_EQ(painted_box(4), (PixelRect{144, 37, 170, 67}));
}

// The nine cell and mark spans of the glyph editor, painted one at a time
// with the editor's own cell sizes.
TEST_F(ZoomedDrawing, GlyphCellsAndMarksCoverTheReferenceSpans) {
    auto bitmap = editing::bitmap_new(8, 9);
    bitmap->bits.assign(9, 0xFF);
    editing::viewport_set_window(editor_view, {.x_extent = 1000, .y_extent = -1000});
    const float cell_w = 1000.0f / 8;
    const float cell_h = 1000.0f / 9;
    const auto mark_w = static_cast<float>(cell_w / 3.0);
    const auto mark_h = static_cast<float>(cell_h / 3.0);
    for (int index = 0; index < 9; ++index) {
        const int row = index;
        // Nine passes cover the nine rows, but there are only eight columns, so the last pass
        // stays on column 7.
        const int col = index < 8 ? index : 7;
        fill_surface(0);
        editing::draw_bitmap_cell(*bitmap, editor_view, row, col, cell_w, cell_h);
        // The cell is checked before its mark is drawn, since the mark's pixels would break up the
        // solid box of colour 7.
        EXPECT_EQ(painted_box(7), glyph_cell_box(row, col)) << "cell " << index;
        editing::draw_cell_mark(editor_view, row, col, cell_w, cell_h, mark_w, mark_h);
        EXPECT_EQ(painted_box(2), glyph_mark_box(row, col)) << "mark " << index;
    }
    // The shared lines: the cell painted later owns them.
    fill_surface(0);
    editing::draw_bitmap_cells(*bitmap, editor_view, cell_w, cell_h);
    EXPECT_EQ(painted_box(7), editor_area);
    bitmap->bits[0] = 0x7F;  // pixel (0, 0) clear, its neighbours set
    // The surface is not cleared here, so the clear cell must paint its own black over the earlier
    // grey. Its right and bottom neighbours then retake the shared lines, leaving it one pixel
    // short at 36 and 169.
    editing::draw_bitmap_cells(*bitmap, editor_view, cell_w, cell_h);
    // The search is confined to the editing area because the surface around it is colour 0 as
    // well.
    EXPECT_EQ(painted_box(0, editor_area), (PixelRect{144, 8, 169, 36}));
}

}  // namespace
}  // namespace editing_tests
