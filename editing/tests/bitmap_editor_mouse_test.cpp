// The mouse in the bitmap editor: a click moves the mark and flips, a drag
// sets every cell it passes to the value its first cell took, and pointer
// actions off the cells change nothing and sound nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "editing/bitmap_editor.h"
#include "editing/tests/editor_pixels.h"
#include "editing/tests/editor_run.h"
#include "testing/screen_reader.h"

namespace editing_tests {
namespace {

std::string click(int row, int col) {
    return "<click:" + at_cell(row, col) + ">";
}
std::string drag(int row1, int col1, int row2, int col2) {
    return "<drag:" + at_cell(row1, col1) + "," + at_cell(row2, col2) + ">";
}

TEST(BitmapEditorMouse, AClickMovesTheMarkThereAndFlipsThePixel) {
    const EditorRun once = run_editor(click(2, 3));
    EXPECT_EQ(once.mark, glyph_mark_box(2, 3));
    EXPECT_EQ(once.bits[2], 0x90);
    EXPECT_EQ(once.tones, 0);
    // A second click on the same cell flips it back; Enter keeps the result,
    // Esc undoes the clicks as it undoes keys.
    const EditorRun twice = run_editor(click(2, 3) + click(2, 3) + click(8, 7) + "<Enter>");
    EXPECT_EQ(twice.accepted, true);
    EXPECT_EQ(twice.bits, (Bytes{0xFE, 0x80, 0x80, 0xFC, 0x80, 0x80, 0x80, 0x81, 0x01}));
    EXPECT_EQ(run_editor(click(0, 0) + click(4, 4) + "<Esc>").bits, glyph_f);
    // The edge pixel two cells share belongs to the one painted over it.
    const EditorRun edge = run_editor("<click:" + std::to_string(editor_left + 29) + "," +
                                      std::to_string(editor_top + 26) + ">");
    EXPECT_EQ(edge.mark, glyph_mark_box(1, 1));
}

TEST(BitmapEditorMouse, ADragSetsEveryPassedCellToTheFirstCellsNewValue) {
    struct Case {
        std::string script;
        Bytes bits;
    };
    const Case cases[] = {
        // Row 0 is 0xFE: starting on its clear last pixel sets the whole row
        // and flips none of the set ones back.
        {drag(0, 7, 0, 0), {0xFF, 0x80, 0x80, 0xFC, 0x80, 0x80, 0x80, 0x81, 0x00}},
        // Starting on a set pixel clears every cell on the way.
        {drag(0, 0, 0, 7), {0x00, 0x80, 0x80, 0xFC, 0x80, 0x80, 0x80, 0x81, 0x00}},
        // Down the first column, all set already but the last row: the first
        // cell is flipped (cleared) and so is every one after it.
        {drag(0, 0, 8, 0), {0x7E, 0x00, 0x00, 0x7C, 0x00, 0x00, 0x00, 0x01, 0x00}},
        // Two strokes: each takes its own first cell's value.
        {drag(8, 0, 8, 3) + drag(8, 1, 8, 2),
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x90}},
    };
    for (const Case& c : cases) {
        const Bytes start =
            c.script.find(at_cell(8, 3)) != std::string::npos ? Bytes(9, 0) : glyph_f;
        const EditorRun run = run_editor(c.script + "<Enter>", start);
        EXPECT_EQ(run.accepted, true) << c.script;
        EXPECT_EQ(run.bits, c.bits) << c.script;
        EXPECT_EQ(run.tones, 0) << c.script;
    }
}

TEST(BitmapEditorMouse, ADiagonalStrokeLeavesNoGaps) {
    // The cells are wider than high, so the line also touches a neighbour
    // now and then; every row between the ends holds its diagonal cell and
    // the stroke stays within one cell of the diagonal.
    const EditorRun run = run_editor(drag(0, 0, 7, 7) + "<Enter>", Bytes(9, 0));
    for (int row = 0; row < 8; ++row) {
        const unsigned diagonal = 0x80u >> row;
        EXPECT_NE(run.bits[row] & diagonal, 0u) << row;
        const unsigned band = diagonal | (diagonal << 1) | (diagonal >> 1);
        EXPECT_EQ(run.bits[row] & ~band & 0xFFu, 0u) << row;
    }
    EXPECT_EQ(run.bits[8], 0);
}

TEST(BitmapEditorMouse, TheMarkEndsAStrokeWhereThePointerLeftIt) {
    const EditorRun run = run_editor(drag(2, 1, 5, 4));
    EXPECT_EQ(run.mark, glyph_mark_box(5, 4));
    // The screen shows the image as it now is: the passed cells set.
    for (int i = 1; i <= 4; ++i) {
        const PixelRect cell = glyph_cell_box(i + 1, i);
        EXPECT_EQ(run.screen.at((cell.left + cell.right) / 2, cell.top + 2), 7) << i;
    }
}

TEST(BitmapEditorMouse, PointerActionsOffTheCellsChangeAndSoundNothing) {
    // Beside the area, above the page, the wheel, and a drag that starts
    // off the cells: the mark stays at the top left and no tone sounds.
    const EditorRun run = run_editor(
        "<click:300,200><click:0,0><click:639,479><wheel:3><wheel:-2>"
        "<drag:300,200," +
        at_cell(4, 4) + ">");
    EXPECT_EQ(run.bits, glyph_f);
    EXPECT_EQ(run.tones, 0);
    EXPECT_EQ(run.mark, glyph_mark_box(0, 0));
}

}  // namespace
}  // namespace editing_tests
