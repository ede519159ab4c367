/*
 * Drives the glyph editor with scripted keys and checks the mark, the image bytes, the beeps and
 * the text rows. A script without a final Enter or Esc runs out while the editor waits, which
 * surfaces as ScriptEnded and leaves the screen as it was at that moment; a script with one lets
 * the editor return true or false. Most cases start from the shared image glyph_f, an 8 x 9 glyph
 * of one byte per row. The viewport of rows 6-20 and columns 1-30 matches editor_area, so the
 * expected boxes hold only for that placement.
 */
#include "editing/bitmap_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "editing/tests/editor_pixels.h"
#include "editing/tests/editor_run.h"
#include "testing/screen_reader.h"

namespace editing_tests {
namespace {

struct Position {
    int row, col;
};

// Where the mark stands once the script has run out, checked on the pixels.
std::optional<PixelRect> mark_after(const std::string& script) {
    // The exception leaves the editor before its normal ending, which would remove the mark, so
    // the mark in colour 2 can still be read from the surface.
    testing_support::HeadlessSession session(script);
    auto view = editing::viewport_new({6, 1, 20, 30});
    auto bitmap = editing::bitmap_new(8, 9);
    bitmap->bits = glyph_f;
    EXPECT_THROW(editing::edit_bitmap(*bitmap, view), testing_support::ScriptEnded);
    return painted_box(2, editor_area);
}

TEST(BitmapEditor, MovementNeverWrapsAndBeepsWhenItCannotMove) {
    struct Case {
        const char* script;
        Position mark;
        int beeps;
    };
    // A key that cannot move the mark beeps once and leaves it in place, and that includes Home,
    // End, PgUp and PgDn at their own edge. In the longest script PgDn and End reach (8, 7), Right
    // and Down are refused, then Left and Up give (7, 6) with 2 beeps.
    const Case cases[] = {
        {"", {0, 0}, 0},
        {"<Left>", {0, 0}, 1},
        {"<Home>", {0, 0}, 1},
        {"<Up>", {0, 0}, 1},
        {"<PgUp>", {0, 0}, 1},
        {"<Right>", {0, 1}, 0},
        {"<Down>", {1, 0}, 0},
        {"<End>", {0, 7}, 0},
        {"<End><Right>", {0, 7}, 1},
        {"<End><End>", {0, 7}, 1},
        {"<End><Home>", {0, 0}, 0},
        {"<End><Left>", {0, 6}, 0},
        {"<PgDn>", {8, 0}, 0},
        {"<PgDn><Down>", {8, 0}, 1},
        {"<PgDn><PgDn>", {8, 0}, 1},
        {"<PgDn><PgUp>", {0, 0}, 0},
        {"<PgDn><Up>", {7, 0}, 0},
        {"<PgDn><End><Right><Down><Left><Up>", {7, 6}, 2},
        {"<Right><Right><Down><Down><Down>", {3, 2}, 0},
        {"a<F1><Right>", {0, 1}, 2},  // keys outside the set are refused
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mark_after(c.script), glyph_mark_box(c.mark.row, c.mark.col)) << c.script;
        // The script is run a second time for the beep count and the bytes; moving must leave the
        // image untouched, and with no Enter or Esc there is no accepted value.
        const EditorRun run = run_editor(c.script);
        EXPECT_EQ(run.beeps, c.beeps) << c.script;
        EXPECT_EQ(run.bits, glyph_f) << c.script;
        EXPECT_FALSE(run.accepted.has_value()) << c.script;
    }
}

TEST(BitmapEditor, CommandsChangeTheImage) {
    const Bytes inverted = {0x01, 0x7F, 0x7F, 0x03, 0x7F, 0x7F, 0x7F, 0x7E, 0xFF};
    Bytes toggled = glyph_f;
    toggled[0] = 0x7E;  // (0, 0) cleared
    toggled[8] = 0x20;  // (8, 2) set
    struct Case {
        const char* script;
        std::optional<bool> accepted;
        Bytes bits;
    };
    // An empty accepted value means the script ended inside the editor. F4 brings back the
    // starting image but not the starting mark: after F5, Right, Space and F4 the mark is still at
    // (0, 1), so the last Space turns 0xFE into 0xBE.
    const Case cases[] = {
        {"<Space>", {}, {0x7E, 0x80, 0x80, 0xFC, 0x80, 0x80, 0x80, 0x81, 0x00}},
        {"<Space><Space>", {}, glyph_f},
        {"<Space><PgDn><Right><Right><Space>", {}, toggled},
        {"<F3>", {}, inverted},
        {"<F3><F3>", {}, glyph_f},
        {"<F5>", {}, Bytes(9, 0)},
        {"<Space><F4>", {}, glyph_f},
        {"<Space><F3><F5><F4>", {}, glyph_f},
        {"<F5><Right><Space><F4><Space>",
         {},
         {0xBE, 0x80, 0x80, 0xFC, 0x80, 0x80, 0x80, 0x81, 0x00}},
        {"<Space><PgDn><Right><Right><Space><Enter>", true, toggled},
        {"<F3><Enter>", true, inverted},
        {"<Enter>", true, glyph_f},
        {"<Space><PgDn><Right><Right><Space><Esc>", false, glyph_f},
        {"<F5><Esc>", false, glyph_f},
        {"<F3><Space><F4><Esc>", false, glyph_f},
    };
    for (const Case& c : cases) {
        const EditorRun run = run_editor(c.script);
        EXPECT_EQ(run.accepted, c.accepted) << c.script;
        EXPECT_EQ(run.bits, c.bits) << c.script;
        EXPECT_EQ(run.beeps, 0) << c.script;
    }
}

TEST(BitmapEditor, ShowsTheCellsAndTheKeyHelpWhileRunning) {
    testing_support::HeadlessSession session("<Right><Space>");
    auto view = editing::viewport_new({6, 1, 20, 30});
    auto bitmap = editing::bitmap_new(8, 9);
    bitmap->bits = glyph_f;
    EXPECT_THROW(editing::edit_bitmap(*bitmap, view), testing_support::ScriptEnded);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 8; ++c) {
            // Sample each cell away from its shared edges and the mark.
            const PixelRect cell = glyph_cell_box(r, c);
            // Three pixels in is past the shared line at 0 and short of the mark, which starts at
            // least 8 pixels into a cell.
            const int x = cell.left + 3;
            const int y = cell.top + 3;
            const bool set = (bitmap->bits[static_cast<std::size_t>(r)] & (0x80 >> c)) != 0;
            EXPECT_EQ(surface().at(x, y), set ? 7 : 0) << "cell " << r << "," << c;
        }
    // Right and Space cleared pixel (0, 1), so the loop above has also checked that the changed
    // cell was repainted.
    EXPECT_EQ(bitmap->bits[0], 0xBE);
    EXPECT_EQ(testing_support::read_row_utf8(22),
              "CURSOR, INICIO, FIN, AVPAG, REPAG: mueve marca. ESPACIO: cambia color.");
    EXPECT_EQ(testing_support::read_row_utf8(23),
              "ENTER: termina. ESC: anula. F3: invierte. F4: original. F5: borra.");
    EXPECT_EQ(testing_support::read_cell(22, 0).background, 2);
}

TEST(BitmapEditor, EndingRemovesTheMarkAndClearsTheMessageLine) {
    for (const char* script : {"<Right><Down><Enter>", "<Right><Down><Esc>"}) {
        testing_support::HeadlessSession session(script);
        auto view = editing::viewport_new({6, 1, 20, 30});
        auto bitmap = editing::bitmap_new(8, 9);
        // Both scripts end the editor themselves, so it returns normally and its cleanup of the
        // mark and the message rows can be checked.
        editing::edit_bitmap(*bitmap, view);
        EXPECT_EQ(bounding_box(2, editor_area), std::nullopt) << script;
        EXPECT_EQ(testing_support::read_row_utf8(22), "") << script;
        EXPECT_EQ(testing_support::read_cell(23, 0).background, 0) << script;
    }
}

// After Esc the caller gets the image back, while the screen still shows
// the cells as they were edited.
TEST(BitmapEditor, EscRestoresTheImageButNotTheScreen) {
    // The image starts blank, so F3 sets all 72 pixels and the cells fill the whole area with
    // colour 7; Esc then has to bring back nine zero bytes.
    testing_support::HeadlessSession session("<F3><Esc>");
    auto view = editing::viewport_new({6, 1, 20, 30});
    auto bitmap = editing::bitmap_new(8, 9);
    EXPECT_FALSE(editing::edit_bitmap(*bitmap, view));
    EXPECT_EQ(bitmap->bits, Bytes(9, 0));
    EXPECT_EQ(painted_box(7, editor_area), editor_area);
}

}  // namespace
}  // namespace editing_tests
