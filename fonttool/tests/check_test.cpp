// marbeta-font check on a table of small fonts: what it lists, and its exit
// statuses with and without --strict.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "fonttool/tests/fonttool_test_support.h"

namespace {

using namespace fonttool_test;
using testing_support::MakeCurrent;
using testing_support::TemporaryDirectory;
using testing_support::write_file;

// A font of the codes first to last (on past 255 to 0 when last is below
// first) whose glyphs keep to columns 1-4 (code 10 blank, as PRINT never
// shows it), with the given glyphs put in.
font::QlFont narrow_font(unsigned first, unsigned last,
                         std::vector<std::pair<unsigned, font::QlGlyph>> glyphs = {}) {
    font::QlFont font;
    font.first_code = static_cast<std::uint8_t>(first);
    // The difference is taken modulo 256, so a range that runs past 255 still gets its true
    // length: 39 - 200 is -161, which the mask turns into 95, and adding 1 gives 96 glyphs. A
    // range of 255 to 255 gives 1.
    font.glyphs.resize(((last - first) & 0xFFu) + 1);
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        const unsigned code = font::code_at(font, i);
        // Bit 7 of a row is column 0, so the mask 0x78 covers columns 1-4. The row made from the
        // code goes through it too, which keeps columns 6-7 empty unless a case puts a glyph
        // there.
        if (code != 10)
            font.glyphs[i] = {0x00, 0x78, 0x48, static_cast<std::uint8_t>(code & 0x78), 0x40, 0x70,
                              0x08, 0x30, 0x00};
    }
    // This runs after the filling loop so that a case can replace any default glyph, the blank
    // code 10 included. The index is dereferenced directly, so each given code must lie in the
    // font's range; in a font of 240 to 15, code 10 is glyph 26.
    for (const auto& [code, glyph] : glyphs) font.glyphs[*font::glyph_index(font, code)] = glyph;
    return font;
}

// The three rows light columns 6 and 7 together (0x03), then 7 alone (0x01), then 6 alone (0x02).
constexpr font::QlGlyph right_edge_only = {0, 0, 0x03, 0x01, 0x02, 0, 0, 0, 0};
// A box drawn from column 1 (bit 0x40) to column 6 (bit 0x02). Column 7 stays empty, so this shows
// that one of the two columns is enough to be listed.
constexpr font::QlGlyph touching_column_6 = {0, 0x7E, 0x42, 0x42, 0x7E, 0, 0, 0, 0};

const char* const columns_line =
    " pixels in columns 6-7, which the QL does not draw at CSIZE widths 0 and 2 (the default):";

TEST(FontToolCheck, ListsWhatTheQlWillNotShow) {
    struct Case {
        const char* name;
        font::QlFont font;
        std::string out;  // each line after "NAME: "
    };
    // Codes are listed in the font's own order, which is why w240.qls expects 255 0 10. A font
    // without code 10 is not told so: p32.qls lists 0-9 and 11-31. The glyph of low.qls lights
    // column 2 only, so it gives the code 10 line without the columns line.
    const Case cases[] = {
        {"clean.qls", narrow_font(0, 255), "nothing to report\n"},
        {"edge.qls", narrow_font(0, 255, {{65, right_edge_only}}),
         std::string("1 character has") + columns_line + " 65 (A)\n"},
        {"several.qls",
         narrow_font(0, 255,
                     {{0, right_edge_only},
                      {'"', right_edge_only},
                      {77, touching_column_6},
                      {0x83, right_edge_only}}),
         std::string("4 characters have") + columns_line + " 0 34 (\") 77 (M) 131 (\xC3\xA9)\n"},
        {"code10.qls", narrow_font(0, 255, {{10, touching_column_6}}),
         std::string("1 character has") + columns_line +
             " 10\ncode 10 has a glyph, which PRINT never shows: it starts a new line\n"},
        {"p32.qls", narrow_font(32, 127),
         "codes 0-9, 11-31, 128-255 are not in the font: the QL draws them from the second font "
         "of CHAR_USE, or as its first character (with this font alone, code 32)\n"},
        {"low.qls", narrow_font(0, 11, {{10, {0x20, 0, 0, 0, 0, 0, 0, 0, 0}}}),
         "code 10 has a glyph, which PRINT never shows: it starts a new line\n"
         "codes 12-255 are not in the font: the QL draws them from the second font of CHAR_USE, "
         "or as its first character (with this font alone, code 0)\n"},
        {"one.qls", narrow_font(255, 255),
         "codes 0-9, 11-254 are not in the font: the QL draws them from the second font of "
         "CHAR_USE, or as its first character (with this font alone, code 255)\n"},
        // Ranges past 255 on to 0: the codes after 255 are held, and the
        // first character is that of the first code, not of code 0.
        {"w200.qls", narrow_font(200, 39),
         "codes 40-199 are not in the font: the QL draws them from the second font of "
         "CHAR_USE, or as its first character (with this font alone, code 200)\n"},
        {"w240.qls",
         narrow_font(240, 15,
                     {{10, touching_column_6}, {0, right_edge_only}, {255, right_edge_only}}),
         std::string("3 characters have") + columns_line +
             " 255 0 10\ncode 10 has a glyph, which PRINT never shows: it starts a new line\n"
             "codes 16-239 are not in the font: the QL draws them from the second font of "
             "CHAR_USE, or as its first character (with this font alone, code 240)\n"},
    };
    // The working directory moves here, so files go by bare names and the expected output holds no
    // path.
    TemporaryDirectory dir("check", MakeCurrent::yes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(c.name, bytes_text(font::ql_font_bytes(c.font)));
        std::string expected;
        // Puts the file's name before each line of the report, so the two lines of code10.qls both
        // start with "code10.qls: ". Each out has to end in a newline, because the position after
        // it is where the next round starts.
        for (std::size_t at = 0; at < c.out.size();) {
            const std::size_t end = c.out.find('\n', at) + 1;
            expected += std::string(c.name) + ": " + c.out.substr(at, end - at);
            at = end;
        }
        const bool clean = c.out == "nothing to report\n";
        const ToolRun run = run_tool({"check", c.name});
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.err, "");
        // Findings alone leave the status at 0.
        EXPECT_EQ(run.status, 0);
        // The report must be the same under --strict; only the status changes, to 1 when there is
        // anything to report.
        const ToolRun strict = run_tool({"check", "--strict", c.name});
        EXPECT_EQ(strict.out, expected);
        EXPECT_EQ(strict.status, clean ? 0 : 1);
    }
}

TEST(FontToolCheck, BadFilesAndCommandLines) {
    TemporaryDirectory dir("check", MakeCurrent::yes);
    write_file("clean.qls", bytes_text(font::ql_font_bytes(narrow_font(0, 255))));
    // The second header byte is the count less one: 0x20 is 32, and 32 + 0x5F is 127. The 96
    // glyphs of 9 bytes and the header need 866 bytes, while this file has 2 + 100.
    write_file("short.qls", std::string("\x20\x5F", 2) + std::string(100, '\0'));
    // A bad file is told and the others still checked; the status is 1.
    const ToolRun run = run_tool({"check", "short.qls", "clean.qls", "missing.qls"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "clean.qls: nothing to report\n");
    EXPECT_EQ(run.err,
              "marbeta-font: short.qls: not a QL font: header 20 5F (codes 32-127) needs 866 "
              "bytes, the file has 102\n"
              "marbeta-font: missing.qls: no such file\n");
    // Each input that cannot be read says why, not only that it is missing.
    std::filesystem::create_symlink("loop.qls", "loop.qls");
    // Nothing writes to this FIFO, so a tool that simply opened it for reading would wait for ever
    // instead of failing.
    ASSERT_EQ(mkfifo("fifo.qls", 0600), 0);
    // 300 characters are more than the 255 bytes that common file systems allow for one name.
    const std::string too_long(300, 'n');
    const ToolRun reasons = run_tool({"check", "loop.qls", "fifo.qls", too_long});
    EXPECT_EQ(reasons.status, 1);
    EXPECT_EQ(reasons.err,
              "marbeta-font: loop.qls: too many levels of symbolic links\n"
              "marbeta-font: fifo.qls: not a regular file\n"
              "marbeta-font: " +
                  too_long + ": file name too long\n");
    const ToolRun none = run_tool({"check"});
    EXPECT_EQ(none.status, 64);
    // Only the first line is compared, so the text that follows the message may change freely.
    EXPECT_EQ(none.err.substr(0, none.err.find('\n')), "marbeta-font: no font file given");
    const ToolRun bad = run_tool({"check", "clean.qls", "--strict=yes"});
    EXPECT_EQ(bad.status, 64);
    EXPECT_EQ(bad.err.substr(0, bad.err.find('\n')),
              "marbeta-font: option --strict takes no value");
}

}  // namespace
