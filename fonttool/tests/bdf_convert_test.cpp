// BDF in and out: the written font compiled by bdftopcf and read back by
// FreeType from the compiled PCF, and BDF written by other hands read with
// its bounding boxes placed against its ascent.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <map>

#include "fontformats/ql_charset.h"
#include "fonttool/tests/fonttool_test_support.h"

namespace {

using namespace fonttool_test;
using font::QlGlyph;

class BdfConvert : public ::testing::Test {
protected:
    TemporaryDirectory dir_{"fonttool-bdf", MakeCurrent::yes};
};

// Every glyph of a font file as FreeType renders it into the 8 x 9 cell
// (the font's ascent at the cell's top), by character code.
std::map<unsigned long, QlGlyph> glyphs_by_freetype(const std::string& path) {
    std::map<unsigned long, QlGlyph> glyphs;
    FT_Library library = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    EXPECT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0) << path;
    if (!face) return glyphs;
    if (!face->charmap && face->num_charmaps > 0) FT_Set_Charmap(face, face->charmaps[0]);
    EXPECT_GT(face->num_fixed_sizes, 0);
    FT_Select_Size(face, 0);
    const long ascent = face->size->metrics.ascender >> 6;
    FT_UInt index = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0;
         code = FT_Get_Next_Char(face, code, &index)) {
        EXPECT_EQ(FT_Load_Glyph(face, index, FT_LOAD_DEFAULT), 0);
        const FT_GlyphSlot slot = face->glyph;
        QlGlyph glyph{};
        for (unsigned r = 0; r < slot->bitmap.rows; ++r)
            for (unsigned c = 0; c < slot->bitmap.width; ++c) {
                if (!(slot->bitmap.buffer[r * static_cast<unsigned>(slot->bitmap.pitch) + c / 8] &
                      (0x80 >> (c % 8))))
                    continue;
                const long row = ascent - slot->bitmap_top + r;
                const long column = slot->bitmap_left + c;
                EXPECT_TRUE(row >= 0 && row < 9 && column >= 0 && column < 8) << code;
                if (row >= 0 && row < 9 && column >= 0 && column < 8)
                    glyph[static_cast<std::size_t>(row)] |=
                        static_cast<std::uint8_t>(0x80 >> column);
            }
        glyphs[code] = glyph;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return glyphs;
}

TEST_F(BdfConvert, BdftopcfCompilesItAndFreetypeReadsEveryGlyphBack) {
    write_file("in.qls", bytes_text(font::ql_font_bytes(lopsided_font(0, 255))));
    for (const bool unicode : {false, true}) {
        SCOPED_TRACE(unicode ? "unicode" : "QL codes");
        std::vector<std::string> args{"convert", "in.qls", "font.bdf"};
        if (unicode) args.push_back("--unicode");
        ASSERT_EQ(run_tool(args).status, 0);
        ASSERT_EQ(shell("bdftopcf -o font.pcf font.bdf 2> bdftopcf.err"), 0);
        EXPECT_EQ(read_file("bdftopcf.err"), "");
        for (const std::string file : {"font.bdf", "font.pcf"}) {
            SCOPED_TRACE(file);
            const auto glyphs = glyphs_by_freetype(file);
            // The QL codes as encodings, or the Unicode characters of the
            // QL's set (private use ones for the codes without).
            EXPECT_EQ(glyphs.size(), 256u);
            for (unsigned code = 0; code < 256; ++code) {
                const auto character = fontformats::unicode_of_ql(code);
                const unsigned long encoding = unicode ? character.value_or(0xE000 + code) : code;
                ASSERT_TRUE(glyphs.count(encoding)) << code;
                EXPECT_EQ(glyphs.at(encoding), lopsided_glyph(code)) << code;
            }
        }
        // And the tool reads its own BDF back to the same font.
        args = {"convert", "font.bdf", "back.qls"};
        if (unicode) args.push_back("--unicode");
        ASSERT_EQ(run_tool(args).status, 0);
        EXPECT_EQ(read_file("back.qls"), read_file("in.qls"));
    }
}

// A range past 255 is written as the characters it holds, each at its own
// code, which bdftopcf and FreeType take as any other font.
TEST_F(BdfConvert, AWrappedRangeIsItsCodesForBdftopcfAndFreetype) {
    write_file("w200_fnt", bytes_text(font::ql_font_bytes(lopsided_font(200, 39))));
    ASSERT_EQ(run_tool({"convert", "w200_fnt", "wrap.bdf"}).status, 0);
    ASSERT_EQ(shell("bdftopcf -o wrap.pcf wrap.bdf 2> bdftopcf.err"), 0);
    EXPECT_EQ(read_file("bdftopcf.err"), "");
    for (const std::string file : {"wrap.bdf", "wrap.pcf"}) {
        SCOPED_TRACE(file);
        const auto glyphs = glyphs_by_freetype(file);
        EXPECT_EQ(glyphs.size(), 96u);
        for (unsigned code = 0; code < 256; ++code) {
            const bool held = code >= 200 || code <= 39;
            ASSERT_EQ(glyphs.count(code), held ? 1u : 0u) << code;
            if (held) {
                EXPECT_EQ(glyphs.at(code), lopsided_glyph(code)) << code;
            }
        }
    }
}

TEST_F(BdfConvert, APartialFontKeepsItsRangeAndItsProperties) {
    write_file("p32_fnt", bytes_text(font::ql_font_bytes(lopsided_font(32, 127))));
    ASSERT_EQ(run_tool({"convert", "p32_fnt", "QL Sans.bdf"}).status, 0);
    const std::string text = read_file("QL Sans.bdf");
    for (const char* line :
         {"STARTFONT 2.1\n", "\nFONT -Marbeta-QL Sans-Medium-R-Normal--9-90-72-72-C-80-QL-0\n",
          "\nPIXEL_SIZE 9\n", "\nFONT_ASCENT 7\n", "\nFONT_DESCENT 2\n", "\nDEFAULT_CHAR 32\n",
          "\nCHARS 96\n", "\nENDFONT\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    const ToolRun info = run_tool({"info", "QL Sans.bdf"});
    EXPECT_NE(info.out.find("codes 32-127 (96 characters)"), std::string::npos) << info.out;
    // The header's FONT line, which FreeType keeps to itself, names the font.
    EXPECT_NE(info.out.find("BDF font -Marbeta-QL Sans-Medium-R-Normal--9-90-72-72-C-80-QL-0, "
                            "96 encoded glyphs"),
              std::string::npos)
        << info.out;
}

// The family is the output's name in the ASCII an X font name takes: Latin
// letters keep their base letters, what is not a letter, digit or space goes.
TEST_F(BdfConvert, TheFamilyKeepsTheLettersOfTheName) {
    write_file("in.qls", bytes_text(font::ql_font_bytes(lopsided_font(32, 127))));
    struct Case {
        std::string name, family;
    };
    const Case cases[] = {
        {"ñandú", "nandu"},
        {"Æsir Straße 2", "AEsir Strasse 2"},
        {"Łódź-*font?", "Lodzfont"},
        {"Привет", "QL"},  // no Latin letter at all: the default family
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = run_tool({"convert", "in.qls", c.name + ".bdf"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string text = read_file(c.name + ".bdf");
        EXPECT_NE(text.find("\nFAMILY_NAME \"" + c.family + "\"\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\nFONT -Marbeta-" + c.family + "-Medium-"), std::string::npos);
    }
}

// A BDF as another editor writes it: tight bounding boxes, a taller ascent,
// rows wider than the glyph, glyphs out of order and properties FreeType
// must work out, against the cell rows expected.
const char* other_bdf = R"(STARTFONT 2.1
COMMENT written by hand, not by marbeta-font
FONT -Misc-Hand-Medium-R-Normal--10-100-75-75-C-60-ISO8859-1
SIZE 10 75 75
FONTBOUNDINGBOX 6 10 0 -2
STARTPROPERTIES 2
FONT_ASCENT 8
FONT_DESCENT 2
ENDPROPERTIES
CHARS 4
STARTCHAR B
ENCODING 66
SWIDTH 600 0
DWIDTH 6 0
BBX 4 3 1 0
BITMAP
F0
90
F0
ENDCHAR
STARTCHAR A
ENCODING 65
SWIDTH 600 0
DWIDTH 6 0
BBX 2 2 6 6
BITMAP
C000
4000
ENDCHAR
STARTCHAR sterling
ENCODING 163
SWIDTH 600 0
DWIDTH 6 0
BBX 1 1 0 -1
BITMAP
80
ENDCHAR
STARTCHAR unencoded
ENCODING -1
SWIDTH 600 0
DWIDTH 6 0
BBX 1 1 0 0
BITMAP
80
ENDCHAR
ENDFONT
)";

const std::string bdf_start_tall =
    "STARTFONT 2.1\nFONT tall\nSIZE 16 75 75\nFONTBOUNDINGBOX 8 16 0 -4\n"
    "STARTPROPERTIES 2\nFONT_ASCENT 12\nFONT_DESCENT 4\nENDPROPERTIES\n";

TEST_F(BdfConvert, ReadsAFontFromAnotherSourceByItsBoundingBoxes) {
    write_file("hand.bdf", other_bdf);
    const ToolRun run = run_tool({"convert", "hand.bdf", "hand.qls", "--range", "65-66"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Ascent 8: the cell's top row is 7 above the baseline, row 8 just below.
    std::string a(9, '\0'), b(9, '\0');
    a[0] = '\x03';  // BBX 2 2 6 6: its top 8 above the baseline is the cell's top
    a[1] = '\x01';
    b[5] = '\x78';  // BBX 4 3 1 0: rows 2, 1, 0 above the baseline
    b[6] = '\x48';
    b[7] = '\x78';
    EXPECT_EQ(read_file("hand.qls"), std::string("\x41\x01", 2) + a + b);
    // As a Unicode font, the pound sign lands on the QL's code for it.
    ASSERT_EQ(
        run_tool({"convert", "hand.bdf", "pound.qls", "--unicode", "--range", "96-96"}).status, 0);
    std::string pound(9, '\0');
    pound[8] = '\x80';
    EXPECT_EQ(read_file("pound.qls"), std::string("\x60\x00", 2) + pound);
}

// The start of a BDF as another editor writes it, its character set told
// by its properties, its XLFD name or not at all; one glyph follows, at
// 0xE0: a with grave in Latin-1, a Cyrillic letter in ISO8859-5.
std::string bdf_of_charset(const std::string& name, const std::string& properties) {
    return "STARTFONT 2.1\nFONT " + name + "\nSIZE 9 75 75\nFONTBOUNDINGBOX 8 9 0 -2\n" +
           "STARTPROPERTIES " + std::to_string(2 + (properties.empty() ? 0 : 2)) + "\n" +
           properties + "FONT_ASCENT 7\nFONT_DESCENT 2\nENDPROPERTIES\nCHARS 1\n" +
           "STARTCHAR e0\nENCODING 224\nDWIDTH 8 0\nBBX 8 1 0 0\nBITMAP\n81\nENDCHAR\nENDFONT\n";
}

// --unicode takes only a font whose codes are Unicode characters; another
// character set is refused, not mapped letter for wrong letter.
TEST_F(BdfConvert, UnicodeTakesOnlyAUnicodeOrLatin1Font) {
    const std::string xlfd = "-Misc-Fixed-Medium-R-Normal--9-90-75-75-C-80-";
    struct Case {
        std::string name, properties, refusal;  // refusal: empty when taken
    };
    const Case cases[] = {
        {"cyrillic", "CHARSET_REGISTRY \"ISO8859\"\nCHARSET_ENCODING \"5\"\n",
         "this BDF font's encoding is ISO8859-5"},
        {xlfd + "ISO8859-5", "", "this BDF font's encoding is ISO8859-5"},
        {"nameless", "", "this BDF font declares no encoding"},
        {"koi", "CHARSET_REGISTRY \"KOI8\"\nCHARSET_ENCODING \"R\"\n",
         "this BDF font's encoding is KOI8-R"},
        {"latin1", "CHARSET_REGISTRY \"ISO8859\"\nCHARSET_ENCODING \"1\"\n", ""},
        {xlfd + "ISO10646-1", "", ""},
        {"unicode", "CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file("in.bdf", bdf_of_charset(c.name, c.properties));
        const ToolRun run =
            run_tool({"convert", "in.bdf", "out.qls", "--unicode", "--range", "141-141"});
        if (c.refusal.empty()) {
            ASSERT_EQ(run.status, 0) << run.err;
            // a with grave is the QL's 0x8D.
            EXPECT_EQ(read_file("out.qls"), std::string("\x8D\0\0\0\0\0\0\0\x81\0\0", 11));
        } else {
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err,
                      "marbeta-font: in.bdf: --unicode needs a Unicode (ISO10646) or Latin-1 "
                      "(ISO8859-1) font; " +
                          c.refusal + "\n");
        }
        std::filesystem::remove("out.qls");
    }
}

TEST_F(BdfConvert, AGlyphThatDoesNotFitIsNamedUnlessCropped) {
    std::string text = other_bdf;
    text.replace(text.find("BBX 2 2 6 6"), 11, "BBX 2 2 7 6");
    write_file("wide.bdf", text);
    const ToolRun run = run_tool({"convert", "wide.bdf", "wide.qls"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "marbeta-font: wide.bdf: glyph 65 (code 65) does not fit the 8 x 9 cell: its ink "
              "reaches row 0, column 8 of the font's cell (--crop cuts it)\n");
    EXPECT_FALSE(std::filesystem::exists("wide.qls"));
    const ToolRun cropped = run_tool({"convert", "wide.bdf", "wide.qls", "--crop"});
    ASSERT_EQ(cropped.status, 0) << cropped.err;
    EXPECT_EQ(read_file("wide.qls").substr(2 + 9 * 65, 3), std::string("\x01\0\0", 3));
}

// A font taller than the QL's cell, as 8 x 16 console fonts come in BDF:
// --rows chooses the 9 rows of the font's cell to keep.
TEST_F(BdfConvert, RowsChooseTheNineRowsOfATallFont) {
    std::string text = bdf_start_tall;
    text += "CHARS 1\nSTARTCHAR A\nENCODING 65\nDWIDTH 8 0\nBBX 8 16 0 -4\nBITMAP\n";
    const char* rows[] = {"01", "02", "03", "04", "05", "06", "07", "08",
                          "09", "0A", "0B", "0C", "0D", "0E", "0F", "10"};
    for (const char* row : rows) text += std::string(row) + "\n";
    text += "ENDCHAR\nENDFONT\n";
    write_file("tall.bdf", text);
    const ToolRun refused = run_tool({"convert", "tall.bdf", "tall.qls"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "marbeta-font: tall.bdf: glyph 65 (code 65) does not fit the 8 x 9 cell: its ink "
              "reaches row 9, column 4 of the font's cell (--crop cuts it; the cell is 16 rows "
              "high: --rows FIRST-LAST keeps 9 of them)\n");
    struct Case {
        std::vector<std::string> options;
        std::string rows;
    };
    const Case cases[] = {
        {{"--rows", "3-11"}, "\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C"},
        {{"--rows", "4-11", "--offset", "1"}, std::string("\0\x05\x06\x07\x08\x09\x0A\x0B\x0C", 9)},
        {{"--crop"}, "\x01\x02\x03\x04\x05\x06\x07\x08\x09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options[0]);
        std::vector<std::string> args{"convert", "tall.bdf", "tall_fnt", "--range", "65-65"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ToolRun run = run_tool(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(read_file("tall_fnt"), std::string("\x41\x00", 2) + c.rows);
    }
}

}  // namespace
