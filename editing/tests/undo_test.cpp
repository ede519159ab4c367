// Undo and redo: Ctrl-Z and Ctrl-Y step through the bitmap editor's changes
// since entry, and in the edit bar through the whole font's, each saying
// what it undid; with nothing left the rejection tone sounds.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "editing/edit_menu.h"
#include "editing/tests/editor_pixels.h"
#include "editing/tests/editor_run.h"
#include "font/editor_font.h"
#include "font/font_history.h"
#include "testing/screen_reader.h"

namespace editing_tests {
namespace {

Bytes flipped(Bytes bits, int row, int col) {
    bits[static_cast<std::size_t>(row)] ^= static_cast<std::uint8_t>(0x80 >> col);
    return bits;
}

Bytes inverted(Bytes bits) {
    for (auto& byte : bits) byte = static_cast<std::uint8_t>(~byte);
    return bits;
}

TEST(BitmapEditorUndo, StepsBackAndForwardThroughTheChanges) {
    struct Case {
        const char* script;
        Bytes bits;
        int beeps;
    };
    const Bytes first_flip = flipped(glyph_f, 0, 0);
    const Case cases[] = {
        {"<Space><Right><Space><Ctrl-Z><Enter>", first_flip, 0},
        {"<Space><Right><Space><Ctrl-Z><Ctrl-Z><Enter>", glyph_f, 0},
        {"<Space><Right><Space><Ctrl-Z><Ctrl-Z><Ctrl-Y><Enter>", first_flip, 0},
        {"<Space><Ctrl-Z><Ctrl-Z><Ctrl-Y><Ctrl-Y><Enter>", first_flip, 2},
        {"<Ctrl-Z><Ctrl-Y><Enter>", glyph_f, 2},
        // F3, F4 and F5 are one step each; F4 goes back to the entry's image.
        {"<F3><F5><Ctrl-Z><Enter>", inverted(glyph_f), 0},
        {"<F5><F4><Ctrl-Z><Enter>", Bytes(9, 0), 0},
        {"<Space><F4><Ctrl-Z><Ctrl-Z><Ctrl-Y><Ctrl-Y><Enter>", glyph_f, 0},
        // A new change forgets what was undone.
        {"<Space><Ctrl-Z><Right><Space><Ctrl-Y><Enter>", flipped(glyph_f, 0, 1), 1},
        // Keys that change nothing are no step: F4 at entry, a move.
        {"<Space><F4><F4><Right><Ctrl-Z><Enter>", first_flip, 0},
    };
    for (const Case& c : cases) {
        const EditorRun run = run_editor(c.script);
        EXPECT_EQ(run.accepted, true) << c.script;
        EXPECT_EQ(run.bits, c.bits) << c.script;
        EXPECT_EQ(run.beeps, c.beeps) << c.script;
    }
}

TEST(BitmapEditorUndo, EscStillUndoesEverythingAndTheCellsShowTheUndo) {
    const EditorRun cancelled = run_editor("<Space><Right><Space><Ctrl-Z><Esc>");
    EXPECT_EQ(cancelled.accepted, false);
    EXPECT_EQ(cancelled.bits, glyph_f);
    // Glyph F's row 0 is 0xFE: cell (0, 7) clear. Set, then undone: the
    // screen shows the cell black again, and (0, 0) lit as before.
    const EditorRun shown = run_editor("<End><Space><Ctrl-Z>");
    const auto cell = glyph_cell_box(0, 7);
    EXPECT_EQ(shown.screen.at(cell.left + 3, cell.top + 3), 0);
    const auto lit = glyph_cell_box(0, 0);
    EXPECT_EQ(shown.screen.at(lit.left + 3, lit.top + 3), 7);
    EXPECT_EQ(shown.bits, glyph_f);
}

TEST(BitmapEditorUndo, AMouseStrokeIsOneStep) {
    // A stroke along row 0 from its clear last cell sets the whole row;
    // a click on (4, 4) is a step of its own.
    const std::string stroke = "<drag:" + at_cell(0, 7) + "," + at_cell(0, 0) + ">";
    const std::string click = "<click:" + at_cell(4, 4) + ">";
    EXPECT_EQ(run_editor(stroke + click + "<Ctrl-Z><Enter>").bits, flipped(glyph_f, 0, 7));
    EXPECT_EQ(run_editor(stroke + click + "<Ctrl-Z><Ctrl-Z><Enter>").bits, glyph_f);
    EXPECT_EQ(run_editor(stroke + "<Ctrl-Z><Ctrl-Y><Enter>").bits, flipped(glyph_f, 0, 7));
    // Two strokes are two steps.
    const std::string down = "<drag:" + at_cell(8, 0) + "," + at_cell(8, 3) + ">";
    EXPECT_EQ(run_editor(stroke + down + "<Ctrl-Z><Enter>").bits, flipped(glyph_f, 0, 7));
}

using Rows = std::array<std::uint8_t, 9>;

class EditBarUndo : public ::testing::Test {
protected:
    void SetUp() override {
        editing::remembered_numbers = {};
        editing::show_full_font = 0;
        font::clear_font_history();
        font::font_image = font::blank_editor_font();
        for (unsigned n = 0; n < 256; ++n)
            font::editor_glyph(n) = {static_cast<std::uint8_t>(n), 0x3C, 0, 0, 0, 0, 0, 0,
                                     static_cast<std::uint8_t>(~n)};
        start_ = font::font_image;
    }
    void TearDown() override { font::clear_font_history(); }

    // Runs the menu until the script runs out; the message line's text row then.
    std::string run(const std::string& script, int* beeps = nullptr) {
        testing_support::HeadlessSession session(script, true);
        testing_support::runs_to_its_end(editing::edit_menu);
        if (beeps) *beeps = session.rejection_tones();
        return testing_support::read_row_utf8(22);
    }

    font::QlFont start_;
};

// "Co>piar": p; Origen and Destino stepped up with Up (by 1) and Right (by 10).
TEST_F(EditBarUndo, UndoesAndRedoesEachChangeSayingWhat) {
    const std::string copy_1_to_2 = "p<Up><Enter><Up><Up><Enter><Space>";
    EXPECT_EQ(run(copy_1_to_2 + "<Ctrl-Z>"), "Deshecho: Copiar 1 en 2");
    EXPECT_EQ(font::font_image, start_);
    EXPECT_EQ(run("<Ctrl-Y>"), "Rehecho: Copiar 1 en 2");
    EXPECT_EQ(font::glyph_of(font::font_image, 2), font::glyph_of(start_, 1));

    font::clear_font_history();
    font::font_image = start_;
    editing::remembered_numbers = {};
    // Añadir 1 a 3, Borrar, then both undone in turn.
    const std::string add = "a<Up><Enter><Up><Up><Up><Enter><Space>";
    EXPECT_EQ(run(add + "b<Enter><Space><Ctrl-Z>"), "Deshecho: Borrar la fuente");
    const Rows three = *font::glyph_of(font::font_image, 3);
    EXPECT_EQ(three[0], 1 | 3);
    EXPECT_EQ(run("<Space><Ctrl-Z>"), "Deshecho: Añadir 1 a 3");
    EXPECT_EQ(font::font_image, start_);
}

TEST_F(EditBarUndo, AnAcceptedGlyphEditIsOneStepAndNothingLeftBeeps) {
    // Carácter 65: six times +10, five times +1; two flips, kept.
    const std::string edit =
        "c<Right><Right><Right><Right><Right><Right><Up><Up><Up><Up><Up>"
        "<Enter><Space><Right><Space><Enter>";
    run(edit);
    EXPECT_NE(font::font_image, start_);
    EXPECT_EQ(run("<Ctrl-Z>"), "Deshecho: Editar 65");
    EXPECT_EQ(font::font_image, start_);
    int beeps = 0;
    run("<Ctrl-Z>", &beeps);
    EXPECT_EQ(beeps, 1);
    run("<Ctrl-Y><Space><Ctrl-Y>", &beeps);
    EXPECT_EQ(beeps, 1);
    const Rows a = *font::glyph_of(font::font_image, 65);
    EXPECT_EQ(a[0], 65 ^ 0xC0);
    // An edit left with Esc, or kept unchanged, is no step.
    font::clear_font_history();
    run("c<Enter><Space><Esc>", &beeps);
    EXPECT_EQ(beeps, 0);
    run("c<Enter><Enter>", &beeps);
    EXPECT_EQ(beeps, 0);
    run("c<Enter><Space><Esc>c<Enter><Enter><Ctrl-Z>", &beeps);
    EXPECT_EQ(beeps, 1);
}

}  // namespace
}  // namespace editing_tests
