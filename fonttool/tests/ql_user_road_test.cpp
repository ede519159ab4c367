// The road of a QL user: a partial font from a QL disk into the editor,
// one pixel changed and saved there, and back to a partial font of the
// same range for LBYTES and CHAR_USE, then on to BDF and a picture. The
// editor runs headless with a key script, as the executable a user starts.
#include <gtest/gtest.h>

#include <cstdlib>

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

}  // namespace
