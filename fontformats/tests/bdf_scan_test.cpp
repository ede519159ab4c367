// Why a BDF file is refused: a table of damaged fonts, each with the
// reason the reader gives, whether the light reading before FreeType finds
// it or FreeType's own error names it.
#include <gtest/gtest.h>

#include <string>

#include "fontformats/bdf.h"

namespace {

// The text is viewed in place and its length comes from the string, so control and high bytes such
// as \x1B and \xA9 in a glyph's name reach the reader as they are.
base::Result<fontformats::BdfFont> parse_text(const std::string& text) {
    return fontformats::parse_bdf(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

const std::string header = "STARTFONT 2.1\nFONT bad\nSIZE 9 72 72\nFONTBOUNDINGBOX 8 9 0 -2\n";
const std::string glyph_a = "STARTCHAR a\nENCODING 65\nBBX 8 2 0 0\nBITMAP\nFF\nFF\nENDCHAR\n";

// The font of the header, CHARS and the glyphs' text.
std::string font_of(const std::string& glyphs, unsigned count = 1) {
    // The count is written as given and not compared with the glyphs: 65536 glyphs under the
    // default CHARS 1 pass the limit on the claimed count and meet the one on glyphs read.
    return header + "CHARS " + std::to_string(count) + "\n" + glyphs + "ENDFONT\n";
}

std::string repeated(const std::string& text, std::size_t times) {
    std::string result;
    for (std::size_t i = 0; i < times; ++i) result += text;
    return result;
}

TEST(BdfScan, EachDamageIsRefusedWithItsReason) {
    const std::string few_rows = "STARTCHAR a\nENCODING 65\nBBX 8 3 0 0\nBITMAP\nFF\nFF\nENDCHAR\n";
    const std::string open_glyph = "STARTCHAR a\nENCODING 65\nBBX 8 2 0 0\nBITMAP\nFF\nFF\n";
    // Glyphs of 256 x 32 pixels whose rows have one digit: each claims a
    // kilobyte of bitmap from 110 bytes of text.
    const std::string claiming = repeated(
        "STARTCHAR c\nENCODING 1\nBBX 256 32 0 0\nBITMAP\n" + repeated("0\n", 32) + "ENDCHAR\n",
        512);
    // 513 glyphs of 256 x 256 pixels, every row whole: over 4 MiB of bitmap.
    const std::string large = repeated("STARTCHAR l\nENCODING 1\nBBX 256 256 0 0\nBITMAP\n" +
                                           repeated(std::string(64, '0') + "\n", 256) + "ENDCHAR\n",
                                       513);
    struct Case {
        const char* what;
        std::string text;
        std::string reason;  // after "not a BDF font: "
    };
    const Case cases[] = {
        {"empty", "", "no STARTFONT to begin the font"},
        {"no STARTFONT", "FONT bad\n" + glyph_a + "ENDFONT\n",
         "line 1: no STARTFONT to begin the font"},
        {"STARTFONT after text", "COMMENT fine\n\nhello\n" + font_of(glyph_a),
         "line 3: no STARTFONT to begin the font"},
        {"no ENDCHAR before the next glyph", font_of(open_glyph + glyph_a, 2),
         "line 12: glyph 65 (STARTCHAR on line 6) has no ENDCHAR"},
        {"no ENDCHAR before ENDFONT", font_of(open_glyph),
         "line 12: glyph 65 (STARTCHAR on line 6) has no ENDCHAR"},
        {"an unencoded glyph open at the end",
         header + "CHARS 1\nSTARTCHAR \x1B[2Jodd \xA9\nENCODING -1\n",
         "glyph '?[2Jodd ?' (STARTCHAR on line 6) has no ENDCHAR"},
        {"no ENDFONT", header + "CHARS 1\n" + glyph_a, "no ENDFONT at the end"},
        {"too few rows", font_of(few_rows),
         "line 12: glyph 65's BITMAP has 2 rows, its BBX 8 x 3 needs 3"},
        {"a BBX without its size", font_of("STARTCHAR a\nENCODING 65\nBBX -8 2 0 0\nENDCHAR\n"),
         "line 8: glyph 65's BBX has no width and height"},
        {"a line too long",
         header + "COMMENT " + std::string(5000, 'x') + "\n" + "CHARS 0\nENDFONT\n",
         "line 5: longer than 4096 characters"},
        {"no CHARS", header + glyph_a + "ENDFONT\n", "line 5: a glyph before the CHARS line"},
        {"no ENDPROPERTIES",
         header + "STARTPROPERTIES 1\nFONT_ASCENT 7\n" + font_of(glyph_a).substr(header.size()),
         "line 7: the STARTPROPERTIES of line 5 has no ENDPROPERTIES"},
        {"ENDCHAR outside a glyph", font_of("ENDCHAR\n", 0), "line 6: ENDCHAR outside a glyph"},
        {"boxes claiming more than the file holds", font_of(claiming, 512),
         "line 1082: the glyphs' BBX sizes need 30720 bytes of bitmap, more than the file's 59983 "
         "bytes can hold"},
        {"boxes claiming megabytes", font_of(large, 513),
         "line 133641: the glyphs' BBX sizes need more than 4 MiB of bitmap"},
        {"too many glyphs", font_of(repeated("STARTCHAR z\nENCODING -1\nENDCHAR\n", 65536)),
         "line 196611: more than 65535 glyphs"},
        {"a count of glyphs beyond any font", header + "CHARS 4000000000\nENDFONT\n",
         "line 5: CHARS claims more than 65535 glyphs"},
        {"a count of properties beyond any font",
         header + "STARTPROPERTIES 1000000\nFONT_ASCENT 7\nENDPROPERTIES\n" +
             font_of(glyph_a).substr(header.size()),
         "line 5: STARTPROPERTIES claims more than 1024 properties"},
        {"a count of properties beyond the file",
         header + "STARTPROPERTIES 50\nFONT_ASCENT 7\nENDPROPERTIES\n" +
             font_of(glyph_a).substr(header.size()),
         "line 5: STARTPROPERTIES claims 50 properties, more than the file's 181 bytes can hold"},
        {"properties beyond any font",
         header + "STARTPROPERTIES 2\n" + repeated("P 1\n", 1025) + "ENDPROPERTIES\n" +
             font_of(glyph_a).substr(header.size()),
         "line 1030: more than 1024 properties"},
        // What FreeType finds, in its own words.
        {"no SIZE",
         "STARTFONT 2.1\nFONT bad\nFONTBOUNDINGBOX 8 9 0 -2\nCHARS 1\n" + glyph_a + "ENDFONT\n",
         "'SIZE' field missing"},
        {"no FONTBOUNDINGBOX",
         "STARTFONT 2.1\nFONT bad\nSIZE 9 72 72\nCHARS 1\n" + glyph_a + "ENDFONT\n",
         "'FONTBOUNDINGBOX' field missing"},
        {"no ENCODING", font_of("STARTCHAR a\nBBX 8 2 0 0\nBITMAP\nFF\nFF\nENDCHAR\n"),
         "'ENCODING' field missing"},
        {"no BBX", font_of("STARTCHAR a\nENCODING 65\nBITMAP\nFF\nFF\nENDCHAR\n"),
         "'BBX' field missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = parse_text(c.text);
        // An accepted text has no error to read, so this ends the whole test there and the cases
        // after it do not run.
        ASSERT_FALSE(parsed);
        const std::string expected = "not a BDF font: " + c.reason;
        // Only the start is compared, so a message may go on after the reason. One shorter than
        // expected fails too, since substr stops at its end.
        EXPECT_EQ(parsed.error().message.substr(0, expected.size()), expected)
            << parsed.error().message;
    }
}

// The reading follows FreeType's lines: comments before STARTFONT, and line
// ends of CR LF or CR alone.
TEST(BdfScan, WholeFontsOfEveryLineEndPass) {
    const std::string font = font_of(glyph_a);
    std::string crlf, cr;
    for (const char ch : font) {
        // Both sides are std::string because ?: finds no common type for a string and a char.
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        cr += ch == '\n' ? '\r' : ch;
    }
    // Unlike the hello among the damaged fonts, a COMMENT and a blank line may stand before
    // STARTFONT.
    for (const std::string& text : {font, "COMMENT before\n\n" + font, crlf, cr}) {
        const auto parsed = parse_text(text);
        ASSERT_TRUE(parsed) << parsed.error().message;
        EXPECT_EQ(parsed->name, "bad");
        ASSERT_EQ(parsed->glyphs.size(), 1u);
        EXPECT_EQ(parsed->glyphs[0].bits, (std::vector<std::uint8_t>{0xFF, 0xFF}));
    }
}

}  // namespace
