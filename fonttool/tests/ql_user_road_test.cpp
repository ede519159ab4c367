// The road of a QL user: a partial font from a QL disk into the editor,
// one pixel changed and saved there, and back to a partial font of the
// same range for LBYTES and CHAR_USE, then on to BDF and a picture. The
// editor runs headless with a key script, as the executable a user starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fonttool/tests/fonttool_test_support.h"

namespace {

using namespace fonttool_test;

TEST(QlUserRoad, APartialFontGoesThroughTheEditorAndBack) {
    TemporaryDirectory dir("fonttool-road", MakeCurrent::yes);
    const std::string partial = bytes_text(font::ql_font_bytes(lopsided_font(32, 127)));
    write_file("font_fnt", partial);
    ASSERT_EQ(run_tool({"convert", "font_fnt", "font.qls"}).status, 0);

    // Edición, Carácter 65 (six times +10, five times +1), the top left
    // pixel switched, kept; Fichero, Grabar, Nativo under the name read,
    // replacing the file; then Salida.
    write_file("keys.txt",
               "<Space>ec<Right><Right><Right><Right><Right><Right><Up><Up><Up><Up><Up><Enter>"
               "<Space><Enter><Esc>fgn<Enter>s<Space><Esc><Esc>s");
    const char* editor = std::getenv("MARBETA_BINARY");
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(shell(std::string("'") + editor + "' --headless --keys keys.txt --font font.qls"), 0);

    ASSERT_EQ(run_tool({"convert", "font.qls", "back_fnt", "--range", "32-127"}).status, 0);
    std::string expected = partial;
    expected[2 + 9 * (65 - 32)] = static_cast<char>(lopsided_glyph(65)[0] ^ 0x80);
    EXPECT_EQ(read_file("back_fnt"), expected);
    EXPECT_EQ(run_tool({"info", "back_fnt"}).out,
              "back_fnt: QL font, codes 32-127 (96 characters), 866 bytes, 96 not blank, header "
              "and length agree\n");
    EXPECT_EQ(run_tool({"convert", "back_fnt", "font.bdf", "--unicode"}).status, 0);
    EXPECT_EQ(run_tool({"convert", "back_fnt", "font.png"}).status, 0);
    EXPECT_EQ(read_file("font.png").substr(1, 3), "PNG");
}

// A font of the shape of Minerva's second ROM font, 128-255 and then 0-31,
// read from the chooser; code 200 drawn in, three of its four flips undone,
// saved: the same range and size, and only code 200 changed.
TEST(QlUserRoad, AWrappedFontIsEditedWithUndoAndSavedInItsRange) {
    TemporaryDirectory dir("fonttool-minerva", MakeCurrent::yes);
    const char* source = std::getenv("MARBETA_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string full = std::string(source) + "/qlscreen/tests/reference/FULL.qls";
    ASSERT_EQ(run_tool({"convert", full, "m.qls", "--range", "128-31"}).status, 0);
    const std::string before = read_file("m.qls");
    ASSERT_EQ(before.size(), 1442u);
    ASSERT_EQ(before.substr(0, 2), "\x80\x9F");

    // Fichero, Leer, the one file listed, Esc; Edición, Carácter 200
    // (twenty times +10), four pixels of row 0 flipped and three undone,
    // kept; Copiar 200 en 201, undone on the bar, the glyph edit undone and
    // redone; Fichero, Grabar, Nativo under the name read, replacing it.
    std::string tens;
    for (int i = 0; i < 20; ++i) tens += "<Right>";
    const std::string keys = "<Space>fl<Enter><Space><Esc>ec" + tens +
                             "<Enter><Space><Right><Space><Right><Space><Right><Space>"
                             "<Ctrl-Z><Ctrl-Z><Ctrl-Z><Enter>"
                             "p" +
                             tens + "<Enter>" + tens +
                             "<Up><Enter><Space>"
                             "<Ctrl-Z><Space><Ctrl-Z><Space><Ctrl-Y><Space>"
                             "<Esc>fgn<Enter>s<Space><Esc><Esc>s";
    write_file("keys.txt", keys);
    const char* editor = std::getenv("MARBETA_BINARY");
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(shell(std::string("'") + editor + "' --headless --keys keys.txt"), 0);

    const std::string after = read_file("m.qls");
    ASSERT_EQ(after.size(), 1442u);
    EXPECT_EQ(after.substr(0, 2), "\x80\x9F");
    std::string expected = before;
    expected[2 + 9 * (200 - 128)] = static_cast<char>(before[2 + 9 * (200 - 128)] ^ 0x80);
    EXPECT_EQ(after, expected);
}

}  // namespace
