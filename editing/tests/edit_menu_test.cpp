/*
 * Runs the whole edit menu on scripted keys and compares the font in memory with what the screen
 * shows. Tests put known glyphs into the global font, start a headless session whose script picks
 * a command by its hot key, and run the menu until it leaves through Esc or the script runs out.
 * Where the script stops decides which prompt or notice is still on the screen to be read. The
 * font, the remembered numbers and the full-font option are globals that outlive a test, so the
 * fixture resets them before each one.
 */
#include "editing/edit_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "console/keyboard.h"
#include "editing/tests/editor_pixels.h"
#include "font/editor_font.h"
#include "font/font_view.h"
#include "testing/screen_reader.h"

namespace editing_tests {
namespace {

using testing_support::read_cell;
using testing_support::read_row_utf8;
using testing_support::read_text_utf8;
using Rows = std::array<std::uint8_t, 9>;

// Reads through font_image while set_glyph writes through editor_glyph, so the tests rely on both
// reaching the same font. A missing glyph would throw here.
Rows glyph(int n) {
    return font::glyph_of(font::font_image, static_cast<unsigned>(n)).value();
}

void set_glyph(int n, const Rows& rows) {
    font::editor_glyph(static_cast<unsigned>(n)) = rows;
}

// Lopsided shapes, so that a mirrored bit or a swapped row shows.
constexpr Rows shape_a = {0x81, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0xFF, 0x01};
constexpr Rows shape_b = {0x18, 0x18, 0x00, 0xF0, 0x0F, 0x00, 0x3C, 0x00, 0x80};

// The glyph drawn in the font display's slot of character n, read from the
// pixels: set pixels in `ink`, clear ones in 0; the single byte 0xEE when a
// pixel is neither.
std::vector<std::uint8_t> displayed_glyph(int n, std::uint8_t ink = 7) {
    // Slots lie 16 pixels apart in both directions, 16 to a row. Character 65 is row 4, column 1,
    // so its top left pixel is at x 336, y 195.
    const int x0 = 320 + 16 * (n % 16);
    const int y0 = 131 + 16 * (n / 16);
    std::vector<std::uint8_t> rows;
    for (int r = 0; r < 9; ++r) {
        int byte = 0;
        for (int c = 0; c < 8; ++c) {
            const std::uint8_t p = surface().at(x0 + c, y0 + r);
            // One stray colour ends the reading with a single byte, which can never equal the nine
            // rows a test expects.
            if (p == ink)
                byte |= 0x80 >> c;
            else if (p != 0)
                return {0xEE};
        }
        rows.push_back(static_cast<std::uint8_t>(byte));
    }
    return rows;
}

std::vector<std::uint8_t> as_vector(const Rows& rows) {
    return {rows.begin(), rows.end()};
}

class EditMenu : public ::testing::Test {
protected:
    // Gives each of the 256 glyphs its own pattern, its number in the first row and the complement
    // in the last, so that a glyph drawn in or copied to the wrong slot is noticed. Number 66
    // begins with 0x42 and ends with 0xBD.
    void SetUp() override {
        editing::remembered_numbers = {};
        editing::show_full_font = 0;
        font::font_image = font::blank_editor_font();
        for (int n = 0; n < 256; ++n)
            set_glyph(n, {static_cast<std::uint8_t>(n), 0x00, 0x3C, 0x00, 0x00, 0x00, 0x00, 0x00,
                          static_cast<std::uint8_t>(~n)});
    }
    void TearDown() override { editing::show_full_font = 0; }

    // Runs the menu on the script; true when it left through Esc, false
    // when the script ran out while it waited.
    static bool run_menu() { return testing_support::runs_to_its_end(editing::edit_menu); }
};

TEST_F(EditMenu, DrawsItsScreen) {
    testing_support::HeadlessSession session("");
    EXPECT_FALSE(run_menu());
    // The bar: black on light grey, the current item light grey on red, hot keys green.
    const std::string gap(11, ' ');
    // Two spaces and eight letters put the next item at column 10 + 11 = 21, and Copiar at 38. Its
    // hot key is the p in column 40, since c already picks the first item.
    EXPECT_EQ(read_row_utf8(1),
              "  Carácter" + gap + "Fuente" + gap + "Copiar" + gap + "Añadir" + gap + "Borrar");
    EXPECT_EQ(read_cell(1, 0).background, 7);
    EXPECT_EQ(read_cell(1, 79).background, 7);
    EXPECT_EQ(read_cell(1, 2), (testing_support::Cell{'C', 2, 4, true}));
    EXPECT_EQ(read_cell(1, 3), (testing_support::Cell{'a', 7, 4}));
    EXPECT_EQ(read_cell(1, 21), (testing_support::Cell{'F', 2, 7, true}));
    EXPECT_EQ(read_cell(1, 22), (testing_support::Cell{'u', 0, 7}));
    EXPECT_EQ(read_cell(1, 40), (testing_support::Cell{'p', 2, 7, true}));
    // The three red frames.
    struct Corner {
        int row, col;
        std::uint8_t ch;
    };
    // The frames span rows 2-4 and 5-21 on the left, columns 0-31, and rows 2-21 on the right,
    // columns 32-79. Codes 218, 191, 192 and 217 are the corners clockwise from the top left
    // except that the bottom left comes before the bottom right; 179 is a side.
    for (const Corner& c :
         {Corner{2, 0, 218}, Corner{2, 31, 191}, Corner{4, 0, 192}, Corner{4, 31, 217},
          Corner{5, 0, 218}, Corner{21, 31, 217}, Corner{2, 32, 218}, Corner{2, 79, 191},
          Corner{21, 32, 192}, Corner{21, 79, 217}, Corner{12, 0, 179}, Corner{12, 79, 179}})
        EXPECT_EQ(read_cell(c.row, c.col), (testing_support::Cell{c.ch, 4, 0}))
            << c.row << "," << c.col;
    // Row labels in green.
    for (int i = 0; i < 16; ++i) {
        // Labels are right-aligned in three columns: 0 gets two spaces, 16 to 96 get one, and 112
        // upwards fill the field.
        const std::string expected = std::string(i == 0  ? "  "
                                                 : i < 7 ? " "
                                                         : "") +
                                     std::to_string(16 * i);
        EXPECT_EQ(read_text_utf8(5 + i, 35, 3), expected) << i;
        EXPECT_EQ(read_cell(5 + i, 37).foreground, 2) << i;
    }
    // Column labels, green on black, on pixel rows 104-112.
    for (int i = 0; i < 16; ++i)
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 8; ++c) {
                const bool set = (font::column_label_glyphs[static_cast<std::size_t>(i)]
                                                           [static_cast<std::size_t>(r)] &
                                  (0x80 >> c)) != 0;
                ASSERT_EQ(surface().at(320 + 16 * i + c, 104 + r), set ? 2 : 0)
                    << "label " << i << " row " << r << " col " << c;
            }
    // Without the option the glyphs are not shown, and the bar waits.
    EXPECT_EQ(bounding_box(7, {96, 264, 383, 631}), std::nullopt);
    EXPECT_EQ(read_row_utf8(22), "Elige una de las opciones");
}

TEST_F(EditMenu, FontCommandShowsEveryGlyphInItsSlot) {
    set_glyph(49, shape_a);
    set_glyph(255, shape_b);
    testing_support::HeadlessSession session("f");
    EXPECT_FALSE(run_menu());  // waits in the notice
    // The notice waits for a key, so the script runs out after the font has been drawn but before
    // the menu goes back to its bar.
    EXPECT_EQ(read_row_utf8(22), "Así está la fuente ahora");
    for (int n = 0; n < 256; ++n) ASSERT_EQ(displayed_glyph(n), as_vector(glyph(n))) << n;
    // The character labelled row 48, column 1.
    EXPECT_EQ(displayed_glyph(48 + 1), as_vector(shape_a));
}

TEST_F(EditMenu, ShowFontLeavesItsWaitNoticeShown) {
    testing_support::HeadlessSession session("");
    auto font_view = editing::viewport_new({3, 33, 20, 78});
    auto scratch = editing::bitmap_new(8, 9);
    // The script is empty, so any wait for a key would throw; the call has to draw the font and
    // return by itself. The scratch bitmap has the size of one glyph.
    editing::show_font(font_view, *scratch);
    EXPECT_EQ(read_row_utf8(22), "Mostrando fuente...");
    EXPECT_EQ(read_row_utf8(23), "Espera un momento, por favor.");
    EXPECT_EQ(displayed_glyph(200), as_vector(glyph(200)));
}

TEST_F(EditMenu, EditsACharacterAndKeepsItsNumber) {
    set_glyph(3, shape_a);
    // Number 3, toggle pixel (0, 1), accept; then the script runs out in the bar.
    testing_support::HeadlessSession session("c<Up><Up><Up><Enter><Right><Space><Enter>");
    EXPECT_FALSE(run_menu());
    Rows expected = shape_a;
    // Space flips bit 0x40 of the first row, turning 0x81 into 0xC1.
    expected[0] = 0xC1;
    EXPECT_EQ(glyph(3), expected);
    EXPECT_EQ(editing::remembered_numbers.last_char, 3);
    // The editing area and the prompt line are cleared again.
    EXPECT_EQ(painted_box(0, editor_area), editor_area);
    EXPECT_EQ(read_text_utf8(3, 1, 30), std::string(30, ' '));
    EXPECT_EQ(read_cell(3, 10).background, 0);
}

TEST_F(EditMenu, CharacterPromptShowsTheRememberedNumber) {
    editing::remembered_numbers.last_char = 65;
    testing_support::HeadlessSession session("c");
    EXPECT_FALSE(run_menu());
    // The number is right-aligned in three columns, 18 to 20, so a two-digit value has its first
    // digit in column 19.
    EXPECT_EQ(read_text_utf8(3, 10, 11), "Número:  65");
    EXPECT_EQ(read_cell(3, 10), (testing_support::Cell{'N', 2, 0}));
    EXPECT_EQ(read_cell(3, 19), (testing_support::Cell{'6', 7, 4}));
}

TEST_F(EditMenu, EscAtTheCharacterPromptOrInTheEditorChangesNothing) {
    set_glyph(0, shape_a);
    set_glyph(1, shape_b);
    // Esc at "Número:" opens no editor; Esc in the editor undoes its edits.
    testing_support::HeadlessSession session("c<Up><Esc>c<Up><Enter><F5><Space><Esc>");
    EXPECT_FALSE(run_menu());
    EXPECT_EQ(glyph(0), shape_a);
    EXPECT_EQ(glyph(1), shape_b);
    // The first Up was dropped by Esc. Had it been kept, the second prompt would have started at 1
    // and stepped to 2.
    EXPECT_EQ(editing::remembered_numbers.last_char, 1);
    EXPECT_EQ(painted_box(0, editor_area), editor_area);
    EXPECT_EQ(read_text_utf8(3, 1, 30), std::string(30, ' '));
}

TEST_F(EditMenu, CopiesOneCharacterOntoAnother) {
    set_glyph(65, shape_a);
    set_glyph(66, shape_b);
    // 0 -> 65 at "Origen:", 0 -> 66 at "Destino:", then the notice.
    testing_support::HeadlessSession session(
        "p<Right><Right><Right><Right><Right><Right><Up><Up><Up><Up><Up><Enter>"
        "<Right><Right><Right><Right><Right><Right><Up><Up><Up><Up><Up><Up>");
    // Right steps the number by 10 and Up by 1, so six and five presses make 65. The second prompt
    // has no Enter, so the script runs out with both numbers on show and nothing copied.
    EXPECT_FALSE(run_menu());
    EXPECT_EQ(read_text_utf8(3, 3, 26), "Origen:  65   Destino:  66");
    EXPECT_EQ(read_cell(3, 3), (testing_support::Cell{'O', 2, 0}));
    EXPECT_EQ(read_cell(3, 28), (testing_support::Cell{'6', 7, 4}));
    EXPECT_EQ(glyph(66), shape_b);  // not before Enter
}

TEST_F(EditMenu, CopyAndAddChangeOnlyTheTarget) {
    struct Case {
        const char* what;
        char command;
        int source, target;
        Rows source_rows, target_rows, expected_target;
        const char* notice;
    };
    const Rows row_81 = {0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81};
    const Rows row_18 = {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18};
    const Rows row_99 = {0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99};
    // Adding is a bitwise OR of the two glyphs: 0x10 with 0xF0 stays 0xF0, where an exclusive or
    // would give 0xE0. Adding a glyph to itself therefore changes nothing.
    const Case cases[] = {
        {"copy", 'p', 65, 66, shape_a, shape_b, shape_a, "Carácter copiado"},
        {"copy onto itself", 'p', 65, 65, shape_a, shape_a, shape_a, "Carácter copiado"},
        {"add", 'a', 200, 7, row_81, row_18, row_99, "Carácter añadido"},
        {"add lopsided",
         'a',
         10,
         11,
         shape_a,
         shape_b,
         {0x99, 0x58, 0x20, 0xF0, 0x0F, 0x04, 0x3E, 0xFF, 0x81},
         "Carácter añadido"},
        {"add onto itself", 'a', 9, 9, shape_b, shape_b, shape_b, "Carácter añadido"},
    };
    for (const Case& c : cases) {
        // The fixture prepares the font once per test, not per case, so it is called again here to
        // remove what the previous case changed.
        SetUp();
        set_glyph(c.target, c.target_rows);
        set_glyph(c.source, c.source_rows);
        // Taken after both glyphs are in place, so that the comparison below sees only what the
        // command itself changed.
        const font::QlFont before = font::font_image;
        editing::remembered_numbers.copy_source = static_cast<std::int16_t>(c.source);
        editing::remembered_numbers.copy_target = static_cast<std::int16_t>(c.target);
        {
            // Two Enters accept the remembered source and target as they stand. The script then
            // runs out in the closing notice, which is why its text can still be read.
            testing_support::HeadlessSession session(std::string(1, c.command) + "<Enter><Enter>");
            EXPECT_FALSE(run_menu()) << c.what;
            EXPECT_EQ(read_row_utf8(22), c.notice) << c.what;
        }
        EXPECT_EQ(glyph(c.target), c.expected_target) << c.what;
        // When both numbers are equal the target check above has already covered the glyph.
        if (c.source != c.target) {
            EXPECT_EQ(glyph(c.source), c.source_rows) << c.what;
        }
        for (int n = 0; n < 256; ++n) {
            if (n == c.target) continue;
            ASSERT_EQ(glyph(n), font::glyph_of(before, static_cast<unsigned>(n)).value())
                << c.what << ": glyph " << n;
        }
        EXPECT_EQ(editing::remembered_numbers.copy_source, c.source) << c.what;
        EXPECT_EQ(editing::remembered_numbers.copy_target, c.target) << c.what;
    }
}

TEST_F(EditMenu, EscAtEitherPromptCopiesNothing) {
    set_glyph(5, shape_a);
    set_glyph(6, shape_b);
    editing::remembered_numbers.copy_source = 5;
    editing::remembered_numbers.copy_target = 6;
    {
        // Esc at "Origen:" after stepping: both numbers stay, "Destino:" is not asked.
        testing_support::HeadlessSession session("p<Up><Esc>");
        EXPECT_FALSE(run_menu());
        EXPECT_EQ(read_text_utf8(3, 1, 30), std::string(30, ' '));
        EXPECT_EQ(read_row_utf8(22), "Elige una de las opciones");
    }
    // The step from 5 to 6 was not confirmed, so it must not reach the remembered source.
    EXPECT_EQ(editing::remembered_numbers.copy_source, 5);
    EXPECT_EQ(editing::remembered_numbers.copy_target, 6);
    {
        // Esc at "Destino:": the new source is kept, the target is not.
        testing_support::HeadlessSession session("a<Up><Up><Enter><Down><Esc>");
        EXPECT_FALSE(run_menu());
        EXPECT_EQ(read_row_utf8(22), "Elige una de las opciones");
    }
    // Each number is stored by its own Enter: the source went from 5 to 7 and stays, although the
    // command was then cancelled, while the target's step down to 5 is lost.
    EXPECT_EQ(editing::remembered_numbers.copy_source, 7);
    EXPECT_EQ(editing::remembered_numbers.copy_target, 6);
    EXPECT_EQ(glyph(5), shape_a);
    EXPECT_EQ(glyph(6), shape_b);
}

TEST_F(EditMenu, ClearsTheWholeFontOnlyWhenConfirmed) {
    const font::QlFont before = font::font_image;
    {
        testing_support::HeadlessSession session("b");
        EXPECT_FALSE(run_menu());
        EXPECT_EQ(read_row_utf8(22), "¿Quieres borrar la fuente completa?");
    }
    {
        // The n answers the question and returns to the bar, where Esc leaves the menu; that is
        // why this run ends with true.
        testing_support::HeadlessSession session("bn<Esc>");
        EXPECT_TRUE(run_menu());
    }
    EXPECT_EQ(font::font_image, before);
    {
        // The s confirms. The run then stops in the notice, after the font has been cleared.
        testing_support::HeadlessSession session("bs");
        EXPECT_FALSE(run_menu());
        EXPECT_EQ(read_row_utf8(22), "Fuente borrada");
    }
    EXPECT_EQ(font::ql_font_bytes(font::font_image),
              font::ql_font_bytes(font::blank_editor_font()));
}

TEST_F(EditMenu, RemembersTheNumbersAcrossLeavingAndEntering) {
    testing_support::HeadlessSession session(
        "c<Up><Up><Up><Enter><Esc>"           // character 3, editor cancelled
        "p<Up><Enter><Up><Up><Enter><Space>"  // copy 1 onto 2
        "<Esc>"                               // leave the menu
        "c");                                 // enter again: the prompt waits
    // Both runs read from one session, so the second picks up the script where the first left off.
    // The first stops at the Esc in the bar and leaves the final c for the second.
    EXPECT_TRUE(run_menu());
    EXPECT_FALSE(run_menu());
    EXPECT_EQ(read_text_utf8(3, 10, 11), "Número:   3");
    EXPECT_EQ(editing::remembered_numbers.last_char, 3);
    // Both numbers started at 0: one Up made the source 1, two made the target 2.
    EXPECT_EQ(editing::remembered_numbers.copy_source, 1);
    EXPECT_EQ(editing::remembered_numbers.copy_target, 2);
    EXPECT_EQ(glyph(2), glyph(1));
}

TEST_F(EditMenu, FullFontOptionRedrawsBeforeEveryChoice) {
    set_glyph(65, shape_a);
    editing::remembered_numbers.copy_source = 65;
    editing::remembered_numbers.copy_target = 66;
    editing::show_full_font = 1;
    // The final Space dismisses the notice. Without it the script would end there, before the menu
    // returns to the bar and redraws the font.
    testing_support::HeadlessSession session("p<Enter><Enter><Space>");
    EXPECT_FALSE(run_menu());
    // Drawn on entry and again after the copy, before the bar came back.
    for (int n = 0; n < 256; ++n) ASSERT_EQ(displayed_glyph(n), as_vector(glyph(n))) << n;
    EXPECT_EQ(displayed_glyph(66), as_vector(shape_a));
}

TEST_F(EditMenu, WithoutTheOptionTheDisplayWaitsForTheFontCommand) {
    set_glyph(65, shape_a);
    editing::remembered_numbers.copy_source = 65;
    editing::remembered_numbers.copy_target = 66;
    testing_support::HeadlessSession session("f<Space>p<Enter><Enter><Space>");
    EXPECT_FALSE(run_menu());
    // Shown by "Fuente" before the copy and not refreshed since.
    EXPECT_EQ(glyph(66), shape_a);
    // The display still holds the starting pattern of glyph 66, 0x42 to 0xBD, although the font in
    // memory already has the copy. Drawing the font is left to the command while the option is
    // off.
    EXPECT_EQ(displayed_glyph(66), as_vector({66, 0x00, 0x3C, 0x00, 0x00, 0x00, 0x00, 0x00, 0xBD}));
    EXPECT_EQ(displayed_glyph(65), as_vector(shape_a));
}

TEST_F(EditMenu, EscInTheBarLeaves) {
    // Esc has to work from any item, so the script first moves off the one selected at the start.
    // Leaving also empties the message row.
    testing_support::HeadlessSession session("<Right><Esc>");
    EXPECT_TRUE(run_menu());
    EXPECT_EQ(read_row_utf8(22), "");
}

}  // namespace
}  // namespace editing_tests
