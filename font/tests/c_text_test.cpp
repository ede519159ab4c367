// The C text read back: the editor's own text, texts a user has edited,
// and the faults a reader must name by line.
#include "font/c_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using font::QlFont;

// Both ends are included and the range may wrap: 200 to 39 gives 56 + 40 = 96 glyphs. The bytes
// vary with code and row, so a shifted or swapped one shows up in a comparison.
QlFont counting_font(unsigned first, unsigned last) {
    QlFont font;
    font.first_code = static_cast<std::uint8_t>(first);
    // No loop condition: code <= last would stop a wrapped range at once and never end 0-255. A
    // `last` above 255 would never be met.
    for (unsigned code = first;; code = (code + 1) & 0xFFu) {
        font::QlGlyph glyph{};
        for (unsigned r = 0; r < 9; ++r) glyph[r] = static_cast<std::uint8_t>(code * 9 + r * 31);
        font.glyphs.push_back(glyph);
        if (code == last) break;
    }
    return font;
}

base::Result<QlFont> parse(const std::string& text) {
    return font::parse_c_text(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

TEST(CText, TheWrittenTextReadsBackWithAndWithoutADeclaration) {
    for (const QlFont& font : {counting_font(0, 255), counting_font(32, 127), counting_font(200, 39)}) {
        const auto bytes = font::c_text_bytes(font);
        const std::string text(bytes.begin(), bytes.end());
        // The second declaration has a '{' inside its comment, so the reader must skip comments
        // while looking for the opening brace.
        for (const std::string& declaration :
             {std::string(), std::string("/* font { */\nunsigned char font[] = ")}) {
            const auto read = parse(declaration + text);
            ASSERT_TRUE(read) << read.error().message;
            EXPECT_EQ(font::ql_font_bytes(*read), font::ql_font_bytes(font));
        }
    }
}

// Count byte 0 means one character, so 2 + 9 = 11 numbers are due and the trailing comma must not
// add a twelfth. 0377 is 255, and 010 must read as 8, not 10.
TEST(CText, HexOctalAndATrailingCommaAreC) {
    std::string text = "char f[11] = {\n 0x41, 0, // one character\n";
    text += "0xFF, 0377, 8, 010, 0, 0, 0, 0, 1,\n};";
    const auto read = parse(text);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read->first_code, 0x41);
    EXPECT_EQ(read->glyphs.at(0), (font::QlGlyph{255, 255, 8, 8, 0, 0, 0, 0, 1}));
}

TEST(CText, FaultsNameTheirLine) {
    struct Case {
        std::string text;
        const char* error;
    };
    const std::string header = "{ /* Cabecera */ 65, 0,\n";
    const Case cases[] = {
        {"", "not a C initialiser: no '{' in the text"},
        {"unsigned char f[] = 7;", "not a C initialiser: no '{' in the text"},
        {header + "1, 2, 3 4, 5, 6, 7, 8, 9 };", "line 2: a comma is missing after 3"},
        {header + "1, 2, 3, 4, 5, 6, 7, 8\n};",
         "line 3: 10 numbers, but the header 65, 0 needs 11"},
        {header + "1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };",
         "line 2: 12 numbers, but the header 65, 0 needs 11"},
        {header + "1, 2, x3, 4, 5, 6, 7, 8, 9 };", "line 2: 'x3' is not a number"},
        {header + "1, 2, 300, 4, 5, 6, 7, 8, 9 };", "line 2: 300 does not fit in a byte"},
        {header + "1, 2, -3, 4, 5, 6, 7, 8, 9 };", "line 2: '-' where a number belongs"},
        {header + "1, 2, 3,\n\n 4, 5, 6, 7, 8, 9", "line 4: the text ends before the closing '}'"},
        {header + "1, /* 2, 3,\n 4, 5, 6, 7, 8, 9 };", "line 2: a comment is never closed"},
        {"{ 1 };", "line 1: 1 numbers, fewer than the 2 of a QL font's header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = parse(c.text);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().message, c.error);
    }
}

TEST(CText, AWrappedFontNamesItsCharactersByTheirCodes) {
    const auto bytes = font::c_text_bytes(counting_font(250, 3));
    const std::string text(bytes.begin(), bytes.end());
    // A0 is á in code page 437. The literal is split because the hex escape would otherwise take
    // in the following 'c'. Glyph 6 has code 250 + 6 = 256, which must be printed as 0.
    EXPECT_NE(text.find("Car\xA0" "cter 255 */"), std::string::npos);
    EXPECT_NE(text.find("Car\xA0" "cter   0 */"), std::string::npos);
    EXPECT_EQ(text.find("Car\xA0" "cter 256"), std::string::npos);
}

}  // namespace
