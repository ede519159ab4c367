// A session as a desktop user has it, headless: the mouse chooses Fichero and
// Leer, finds a font in the sorted list of the chooser with the wheel and the
// marker row, chooses Edición and Carácter, turns the number field to 'A'
// with the wheel and draws the letter's strokes in the bitmap editor; the
// keyboard saves it. The saved file holds exactly the font read with the
// strokes drawn.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/file_chooser.h"
#include "dialogs/file_menu.h"
#include "editing/edit_menu.h"
#include "font/editor_font.h"
#include "shell/main_menu.h"
#include "testing/lopsided_font.h"
#include "testing/screen_reader.h"
#include "testing/temporary_directory.h"

namespace {

using testing_support::read_file;
using testing_support::read_row_utf8;
using testing_support::write_file;

// The screen pixel in the middle of a page cell.
std::string click_at(int row, int col) {
    return "<click:" + std::to_string(col * 8 + 4) + "," + std::to_string((row + 3) * 16 + 8) + ">";
}

// The middle of a cell of the bitmap editor (page rows 6-20, columns 1-30:
// pixels from 8, 144; cells 30 pixels wide and 240/9 high).
std::string editor_cell(int row, int col) {
    return std::to_string(8 + 30 * col + 15) + "," + std::to_string(144 + 240 * row / 9 + 13);
}

// Font number n: the lopsided font of seed n, with glyph 65 ('A') blank
// for the mouse to draw on.
font::QlFont numbered_font(int n) {
    font::QlFont numbered = testing_support::lopsided_font(static_cast<std::uint8_t>(n));
    numbered.glyphs[65].fill(0);
    return numbered;
}

using testing_support::font_file_text;

std::string font_number(int n) {
    return font_file_text(numbered_font(n));
}

class MouseSession : public ::testing::Test {
protected:
    void SetUp() override {
        dialogs::file_settings() = {};
        dialogs::sort_file_names = 1;
        editing::remembered_numbers = {};
        font::font_image = font::blank_editor_font();
        // Made in reverse order, so that only the sorting lists them in order.
        for (int n = 12; n >= 1; --n)
            write_file(
                directory_ / ("F" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".qls"),
                font_number(n));
    }
    void TearDown() override {
        dialogs::file_settings() = {};
        dialogs::sort_file_names = 0;
        editing::remembered_numbers = {};
    }
    testing_support::TemporaryDirectory directory_{"mouse", testing_support::MakeCurrent::yes};
};

TEST_F(MouseSession, ReadDrawAndSaveALetterWithTheMouse) {
    // Fichero on the main bar, Leer in the file menu.
    std::string script = click_at(2, 36) + click_at(5, 24);
    // In the chooser (rows 12-20): two notches down, the down markers once,
    // then a click on row 16: the fifth name, F05.QLS.
    script += "<wheel:-2>" + click_at(20, 40) + click_at(16, 36);
    // The notice, Esc out of the file menu, Edición, Carácter, 'A' (65
    // notches up from 0), Enter.
    script += "<Space><Esc>" + click_at(2, 52) + click_at(1, 4) + "<wheel:65><Enter>";
    // The letter's strokes: down the second column, along the top row, and
    // a click on the last row's first cell.
    script += "<drag:" + editor_cell(0, 1) + "," + editor_cell(8, 1) + ">";
    script += "<drag:" + editor_cell(0, 2) + "," + editor_cell(0, 6) + ">";
    script += "<click:" + editor_cell(8, 0) + "><Enter><Esc>";
    // The keyboard saves it: Fichero, Grabar, Nativo, the name offered,
    // yes to the overwrite question.
    script += "fgn<Enter><Enter>";
    testing_support::HeadlessSession session(script, true);
    EXPECT_FALSE(testing_support::runs_to_its_end([] { shell::run_main_menu(); }));
    EXPECT_EQ(read_row_utf8(22), "Fuente grabada");

    font::QlFont expected = numbered_font(5);
    expected.glyphs[65] = {0x7E, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0xC0};
    EXPECT_EQ(read_file(directory_ / "F05.qls"), font_file_text(expected));
    EXPECT_TRUE(session.tones().empty());  // nothing refused on the way
}

}  // namespace
