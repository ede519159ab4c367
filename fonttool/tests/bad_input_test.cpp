// Bad input for every reader: each gives its one-line error and status 1,
// and no output file appears.
#include <gtest/gtest.h>

#include <filesystem>

#include "fonttool/tests/fonttool_test_support.h"

namespace {

using namespace fonttool_test;

// Gives the value as four bytes, lowest first: 256 becomes 00 01 00 00. The zero bytes are
// appended as characters, so they stay in the string.
std::string le32(std::uint32_t value) {
    std::string text;
    for (int shift = 0; shift < 32; shift += 8) text += static_cast<char>(value >> shift & 0xFF);
    return text;
}

// A PSF2 header with the given fields after the magic and version.
std::string psf2_header(std::uint32_t header_size, std::uint32_t count, std::uint32_t glyph_size,
                        std::uint32_t height, std::uint32_t width) {
    // Eight fields of four bytes make 32, the header size passed wherever that field is not the
    // one under test. The two fixed zeros are the version and the flags, so no Unicode table is
    // announced.
    return "\x72\xB5\x4A\x86" + le32(0) + le32(header_size) + le32(0) + le32(count) +
           le32(glyph_size) + le32(height) + le32(width);
}

const std::string bdf_start = "STARTFONT 2.1\nFONT bad\nSIZE 9 72 72\nFONTBOUNDINGBOX 8 9 0 -2\n";

TEST(BadInput, EveryReaderRefusesWithOneLineAndWritesNothing) {
    TemporaryDirectory dir("fonttool-bad", MakeCurrent::yes);
    struct Case {
        const char* file;
        // Bytes with a zero among them are built with an explicit length, since a plain literal
        // would end at the first zero.
        std::string bytes;
        const char* error;  // the start of what follows "marbeta-font: FILE: "
        // A font of its format that only does not convert: info tells it.
        bool a_font = false;
    };
    // The numbers in the errors follow from the bytes. short.c needs 2 header numbers and 256
    // characters of 9 rows, 2306 in all; cut.psf claims 4 + 256 x 9 = 2308 bytes and has 4 + 100 =
    // 104; size.psf claims 16 bytes for a glyph of 9 rows of one byte.
    const Case cases[] = {
        {"short.c", "{ 0, 255, 1, 2 };", "line 1: 4 numbers, but the header 0, 255 needs 2306"},
        {"comma.c", "{ 65, 0, 1 2 };", "line 1: a comma is missing after 1"},
        {"magic.psf", "hello, world", "not a PSF font: no PSF1 (36 04) or PSF2"},
        {"header.psf", "\x36\x04", "not a PSF1 font: 2 bytes, shorter than its header"},
        {"cut.psf", std::string("\x36\x04\x00\x09", 4) + std::string(100, 'x'),
         "PSF1 header says 256 glyphs of 9 bytes (2308 bytes), the file has 104"},
        {"rows0.psf", std::string("\x36\x04\x00\x00", 4), "PSF1 header says glyphs of 0 rows"},
        {"count.psf", psf2_header(32, 0xFFFFFFFF, 9, 9, 8),
         "PSF2 header says 4294967295 glyphs, not from 1 to 65536"},
        {"size.psf", psf2_header(32, 256, 16, 9, 8),
         "PSF2 header says 16 bytes a glyph, but 8 x 9 glyphs take 9"},
        {"headersize.psf", psf2_header(0xFFFFFF00, 256, 9, 9, 8),
         "PSF2 header size 4294967040 is not from 32 to the 32 bytes of the file"},
        {"huge.psf", psf2_header(32, 256, 0, 0, 100000),
         "PSF2 glyphs of 100000 x 0 pixels: not from 1 to 64 each way"},
        {"wide.psf", psf2_header(32, 1, 32, 16, 16) + std::string(32, '\xFF'),
         "PSF glyphs are 16 pixels wide; a QL character is 8", true},
        {"cut.psf.gz", std::string("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03\x33\x60", 12),
         "gzip data cut short"},
        {"nothing.bdf", "STARTFONT 2.1\n", "not a BDF font: no ENDFONT at the end"},
        {"magic.bdf", "STARTFONX 2.1\nENDFONT\n",
         "not a BDF font: line 1: no STARTFONT to begin the font"},
        {"nosize.bdf", "STARTFONT 2.1\nFONT bad\nFONTBOUNDINGBOX 8 9 0 -2\nCHARS 0\nENDFONT\n",
         "not a BDF font: 'SIZE' field missing"},
        // FreeType would allocate what the count claims.
        {"chars.bdf", bdf_start + "CHARS 4000000000\nENDFONT\n",
         "not a BDF font: line 5: CHARS claims more than 65535 glyphs"},
        {"empty.bdf", bdf_start + "CHARS 0\nENDFONT\n", "no glyph is encoded 0 to 255", true},
        {"box.bdf",
         bdf_start + "CHARS 1\nSTARTCHAR a\nENCODING 65\nDWIDTH 8 0\nBBX 300 2 0 0\nBITMAP\n" +
             "FF\nFF\nENDCHAR\nENDFONT\n",
         "glyph 65 is 300 x 2 pixels, far too large for a QL cell"},
        {"none.bdf",
         bdf_start + "CHARS 1\nSTARTCHAR a\nENCODING 300\nDWIDTH 8 0\nBBX 1 1 0 0\n" +
             "BITMAP\n80\nENDCHAR\nENDFONT\n",
         "no glyph is encoded 0 to 255 (--unicode maps Unicode fonts)", true},
        {"picture.png", "\x89PNG\r\n\x1A\n", "PNG pictures are written, not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        write_file(c.file, c.bytes);
        const ToolRun run = run_tool({"convert", c.file, "out.qls"});
        EXPECT_EQ(run.status, 1);
        const std::string prefix = std::string("marbeta-font: ") + c.file + ": " + c.error;
        // Only the start is compared, so a case may leave out the tail of a long message.
        EXPECT_EQ(run.err.substr(0, prefix.size()), prefix) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // The cases share this output name, so a file left by one would make the later ones fail
        // too.
        EXPECT_FALSE(std::filesystem::exists("out.qls"));
        // info refuses a file that is no font with the same line, and
        // tells why a font does not convert.
        const ToolRun info = run_tool({"info", c.file});
        // For these the convert error stands on standard output, as the remark that ends info's
        // line, and the status is success.
        if (c.a_font) {
            EXPECT_EQ(info.status, 0);
            EXPECT_NE(info.out.find(", to convert: " + std::string(c.error)), std::string::npos)
                << info.out;
        } else {
            EXPECT_EQ(info.status, 1);
            // The whole text must match, which holds only as long as neither verb puts its own
            // name into a file error.
            EXPECT_EQ(info.err, run.err);
        }
    }
}

TEST(BadInput, AFileTooLargeForAFontIsNotRead) {
    TemporaryDirectory dir("fonttool-bad", MakeCurrent::yes);
    write_file("huge.qls", "");
    // Grows the empty file to 67108865 bytes, one past the 64 MiB limit, without writing any
    // contents.
    std::filesystem::resize_file("huge.qls", (64u << 20) + 1);
    const ToolRun run = run_tool({"convert", "huge.qls", "out.qls"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "marbeta-font: huge.qls: too large for a font: more than 64 MiB\n");
    EXPECT_FALSE(std::filesystem::exists("out.qls"));
}

// Found by the BDF fuzz target: a glyph whose bitmap lines are garbage
// once made FreeType hand over no bitmap memory for a glyph with a size.
TEST(BadInput, ABdfGlyphWithoutBitmapMemoryIsBlank) {
    TemporaryDirectory dir("fonttool-bad", MakeCurrent::yes);
    // The BBX line breaks off after "4 3" and runs into garbage, and no BITMAP line follows, so
    // the glyph has a size but no rows.
    write_file("damaged.bdf", bdf_start +
                                  "CHARS 1\nSTARTCHAR a\nENCODING 65\nDWIDTH 8 0\nBBX 4 3 "
                                  "RTFONNT 2.\nENDCHAR\nENDFONT\n");
    const ToolRun run = run_tool({"info", "damaged.bdf"});
    // The damage does not make the font unreadable: info accepts it and counts its one glyph as
    // blank.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("0 not blank"), std::string::npos) << run.out;
}

}  // namespace
