// PSF in and out: Debian's console fonts read, and written fonts taken by
// the kbd package's tools and by the editor's own screen-font reader.
#include <gtest/gtest.h>

#include <regex>

#include "fontformats/psf.h"
#include "fontformats/ql_charset.h"
#include "fonttool/tests/fonttool_test_support.h"

namespace {

using namespace fonttool_test;

const std::string console_fonts = "/usr/share/consolefonts/";

class PsfConvert : public ::testing::Test {
protected:
    TemporaryDirectory dir_{"fonttool-psf", MakeCurrent::yes};
};

// Each console font's glyph rows, taken from the file by zcat and by the
// offsets of the PSF1 layout, against the QL font the tool makes of it.
TEST_F(PsfConvert, ReadsTheConsoleFontsOfEveryHeight) {
    struct Case {
        const char* font;
        unsigned height;
        std::vector<std::string> options;
        unsigned first_row, row_count, offset;
    };
    const Case cases[] = {
        {"cp850-8x8", 8, {}, 0, 8, 0},
        {"cp850-8x8", 8, {"--offset", "1"}, 0, 8, 1},
        {"default8x9", 9, {}, 0, 9, 0},
        {"cp850-8x14", 14, {"--rows", "2-10"}, 2, 9, 0},
        {"default8x16", 16, {"--rows=3-11"}, 3, 9, 0},
        {"default8x16", 16, {"--rows", "4-11", "--offset", "1"}, 4, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font + (c.options.empty() ? "" : " " + c.options[0]));
        ASSERT_EQ(shell("zcat " + console_fonts + c.font + ".psf.gz > plain.psf"), 0);
        const std::string plain = read_file("plain.psf");
        ASSERT_EQ(static_cast<unsigned char>(plain[3]), c.height);
        std::vector<std::string> args{"convert", console_fonts + c.font + ".psf.gz", "out.qls"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ToolRun run = run_tool(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string ql = read_file("out.qls");
        ASSERT_EQ(ql.size(), 2306u);
        for (unsigned code = 0; code < 256; ++code)
            for (unsigned r = 0; r < 9; ++r) {
                const bool kept = r >= c.offset && r < c.offset + c.row_count;
                const char expected =
                    kept ? plain[4 + code * c.height + c.first_row + r - c.offset] : '\0';
                ASSERT_EQ(ql[2 + code * 9 + r], expected) << "code " << code << " row " << r;
            }
    }
}

TEST_F(PsfConvert, TallGlyphsNeedRowsAndSayWhich) {
    const ToolRun run = run_tool({"convert", console_fonts + "default8x16.psf.gz", "out.qls"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "marbeta-font: " + console_fonts +
                           "default8x16.psf.gz: PSF glyphs are 16 rows high; choose the 9 to "
                           "keep with --rows FIRST-LAST (for example --rows 3-11)\n");
    EXPECT_FALSE(std::filesystem::exists("out.qls"));
    const ToolRun info = run_tool({"info", console_fonts + "default8x16.psf.gz"});
    EXPECT_EQ(info.status, 0);
    EXPECT_NE(info.out.find("PSF1 font, 8 x 16, 256 glyphs with a Unicode table "
                            "(gzip-compressed), codes 0-255 (256 characters)"),
              std::string::npos)
        << info.out;
    EXPECT_NE(info.out.find("to convert: PSF glyphs are 16 rows high"), std::string::npos);
    const ToolRun past =
        run_tool({"convert", console_fonts + "default8x16.psf.gz", "out.qls", "--rows", "10-16"});
    EXPECT_EQ(past.status, 1);
    EXPECT_NE(past.err.find("--rows 10-16 passes the glyphs' 16 rows (0-15)"), std::string::npos);
    const ToolRun low =
        run_tool({"convert", console_fonts + "cp850-8x8.psf.gz", "out.qls", "--offset", "2"});
    EXPECT_NE(low.err.find("8 rows moved down 2 pass the 9 rows of a QL character"),
              std::string::npos);
}

// Through the Unicode table of a code page 437 console font, each QL code
// finds its own character: the pound sign, the accented letters.
TEST_F(PsfConvert, TheUnicodeTablePutsEachCharacterAtItsQlCode) {
    ASSERT_EQ(shell("zcat " + console_fonts + "default8x9.psf.gz > plain.psf"), 0);
    const std::string plain = read_file("plain.psf");
    const ToolRun run =
        run_tool({"convert", console_fonts + "default8x9.psf.gz", "out.qls", "--unicode"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string ql = read_file("out.qls");
    // Code page 437 positions of the same characters in the console font.
    struct Case {
        unsigned ql_code, cp437_code;
    };
    for (const Case c : {Case{0x41, 0x41}, Case{0x60, 0x9C}, Case{0x80, 0x84}, Case{0x9C, 0xE1},
                         Case{0x9F, 0x60}, Case{0xBB, 0xF6}}) {
        SCOPED_TRACE(c.ql_code);
        EXPECT_EQ(ql.substr(2 + 9 * c.ql_code, 9), plain.substr(4 + 9 * c.cp437_code, 9));
    }
    // Codes the QL's set does not give a character are blank.
    EXPECT_EQ(ql.substr(2 + 9 * 0xC0, 9), std::string(9, '\0'));
}

TEST_F(PsfConvert, WrittenFontsReadBackInBothVersions) {
    write_file("in.qls", bytes_text(font::ql_font_bytes(lopsided_font(0, 255))));
    for (const std::string version : {"1", "2"}) {
        for (const std::string name : {"out.psf", "out.psfu"}) {
            SCOPED_TRACE(version + " " + name);
            ASSERT_EQ(run_tool({"convert", "in.qls", name, "--psf-version", version}).status, 0);
            const std::string written = read_file(name);
            EXPECT_EQ(written[0], version == "1" ? '\x36' : '\x72');
            ASSERT_EQ(run_tool({"convert", name, "back.qls"}).status, 0);
            EXPECT_EQ(read_file("back.qls"), read_file("in.qls"));
        }
    }
}

// A .psfu read back through its table keeps every code, those without a
// Unicode character too: kbd's psfgettable lists each at U+E000 + code, and
// the same table put back by psfaddtable reads back the same.
TEST_F(PsfConvert, EveryCodeSurvivesTheUnicodeTable) {
    write_file("in.qls", bytes_text(font::ql_font_bytes(lopsided_font(0, 255))));
    for (const std::string version : {"1", "2"}) {
        SCOPED_TRACE(version);
        ASSERT_EQ(run_tool({"convert", "in.qls", "out.psfu", "--psf-version", version}).status, 0);
        ASSERT_EQ(shell("psfgettable out.psfu table.txt 2> kbd.err"), 0) << read_file("kbd.err");
        const std::string table = read_file("table.txt");
        for (const char* line : {"\n0x000\tU+e000\n", "\n0x041\tU+0041\n", "\n0x060\tU+00a3\n",
                                 "\n0x0b5\tU+e0b5\n", "\n0x0ff\tU+e0ff\n"})
            EXPECT_NE(table.find(line), std::string::npos) << line;
        ASSERT_EQ(shell("psfstriptable out.psfu bare.psf && "
                        "psfaddtable bare.psf table.txt readded.psfu 2> kbd.err"),
                  0)
            << read_file("kbd.err");
        for (const std::string name : {"out.psfu", "readded.psfu"}) {
            SCOPED_TRACE(name);
            const ToolRun run = run_tool({"convert", name, "back.qls", "--unicode"});
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(read_file("back.qls"), read_file("in.qls"));
        }
    }
}

// kbd's psfstriptable reads the font, drops its table and writes it again:
// the glyphs it keeps are the ones written.
TEST_F(PsfConvert, KbdRewritesTheWrittenFont) {
    write_file("in.qls", bytes_text(font::ql_font_bytes(lopsided_font(0, 255))));
    for (const std::string version : {"1", "2"}) {
        SCOPED_TRACE(version);
        ASSERT_EQ(run_tool({"convert", "in.qls", "out.psfu", "--psf-version", version}).status, 0);
        ASSERT_EQ(shell("psfstriptable out.psfu stripped.psf 2> kbd.err"), 0)
            << read_file("kbd.err");
        EXPECT_EQ(read_file("kbd.err"), "");
        ASSERT_EQ(run_tool({"convert", "stripped.psf", "back.qls"}).status, 0);
        EXPECT_EQ(read_file("back.qls"), read_file("in.qls"));
    }
}

// The editor's build reads its 8 x 16 screen font from a PSF file through
// the font's Unicode table into code page 437 order. A QL font written 16
// rows high with its table gives the editor the QL glyphs at the code page
// 437 codes of the same characters.
TEST_F(PsfConvert, TheEditorsScreenFontReaderTakesTheWrittenFont) {
    write_file("in.qls", bytes_text(font::ql_font_bytes(lopsided_font(0, 255))));
    ASSERT_EQ(run_tool({"convert", "in.qls", "screen.psfu", "--height", "16"}).status, 0);
    ASSERT_EQ(shell(std::string(MAKE_SCREEN_FONT_BINARY) + " screen.psfu glyphs.cpp"), 0);
    const std::string source = read_file("glyphs.cpp");
    // One line of 16 hex rows per code page 437 code, "// CODE" at its end.
    std::map<unsigned, std::vector<unsigned>> rows_of;
    const std::regex line_pattern(R"(((?: 0x[0-9A-F]{2},){16})\s+// (\d+))");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), line_pattern);
         it != std::sregex_iterator(); ++it) {
        std::vector<unsigned> rows;
        const std::string hex = (*it)[1];
        for (std::size_t at = hex.find("0x"); at != std::string::npos; at = hex.find("0x", at + 1))
            rows.push_back(static_cast<unsigned>(std::stoul(hex.substr(at + 2, 2), nullptr, 16)));
        rows_of[static_cast<unsigned>(std::stoul((*it)[2]))] = rows;
    }
    ASSERT_EQ(rows_of.size(), 256u);
    auto expected = [](unsigned ql_code) {
        std::vector<unsigned> rows(16, 0);
        const auto glyph = lopsided_glyph(ql_code);
        for (unsigned r = 0; r < 9; ++r) rows[3 + r] = glyph[r];  // centred: 3 rows above
        return rows;
    };
    EXPECT_EQ(rows_of[0x41], expected(0x41));  // 'A' at the same code
    EXPECT_EQ(rows_of[0x9C], expected(0x60));  // the pound sign
    EXPECT_EQ(rows_of[0x84], expected(0x80));  // a with diaeresis
    EXPECT_EQ(rows_of[0xE3], expected(0xB1));  // pi
}

}  // namespace
