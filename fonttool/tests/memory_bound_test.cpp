// Inputs whose headers and tables claim far more than they hold: the tool's
// peak memory follows the bytes of the font, never the claims. Measured on
// the executable through GNU time, against its peak on a tiny font.
#include <gtest/gtest.h>

#include <fstream>

#include "fonttool/tests/fonttool_test_support.h"

namespace {

using namespace fonttool_test;

// The peak resident memory, in kilobytes, of `info` on the file.
long info_peak_kb(const std::string& file) {
    const std::string command = "/usr/bin/time -f %M -o peak.txt " +
                                std::string(MARBETA_FONT_BINARY) + " info " + file +
                                " > /dev/null 2>&1";
    shell(command);
    // After a failing status, time writes a line saying so first.
    std::ifstream in("peak.txt");
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last.empty() ? -1 : std::stol(last);
}

std::string repeated(const std::string& text, std::size_t times) {
    std::string result;
    result.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i) result += text;
    return result;
}

std::string psf2_of_one_glyph(const std::string& table) {
    std::string text = "\x72\xB5\x4A\x86";
    for (const std::uint32_t field : {0u, 32u, 1u, 1u, 9u, 9u, 8u})
        for (int shift = 0; shift < 32; shift += 8)
            text += static_cast<char>(field >> shift & 0xFF);
    return text + std::string(9, '\0') + table;
}

TEST(MemoryBound, ClaimsInAFileTakeNoMemoryOfTheirOwn) {
    TemporaryDirectory dir("fonttool-memory", MakeCurrent::yes);
    constexpr std::size_t size = 8u << 20;
    write_file("tiny.psf", psf2_of_one_glyph("A\xFF"));
    // A Unicode table of one letter over and over.
    write_file("junk.psf", psf2_of_one_glyph(std::string(size, 'A')));
    ASSERT_EQ(shell("gzip -k -c junk.psf > junk.psf.gz"), 0);
    // Glyphs whose boxes are 256 pixels square, each row one digit: 8 kB of
    // bitmap asked for by every 600 bytes of text.
    const std::string glyph =
        "STARTCHAR c\nENCODING 1\nBBX 256 256 0 0\nBITMAP\n" + repeated("0\n", 256) + "ENDCHAR\n";
    write_file("boxes.bdf",
               "STARTFONT 2.1\nFONT x\nSIZE 9 72 72\nFONTBOUNDINGBOX 8 9 0 -2\n"
               "CHARS 1\n" +
                   repeated(glyph, size / glyph.size()) + "ENDFONT\n");
    // Counts of properties and glyphs that FreeType allocates records for,
    // in a file long enough for its own checks of them.
    write_file("counts.bdf",
               "STARTFONT 2.1\nFONT x\nSIZE 9 72 72\nFONTBOUNDINGBOX 8 9 0 -2\n"
               "STARTPROPERTIES 1000000\nENDPROPERTIES\nCHARS 400000\n" +
                   repeated("COMMENT padding\n", size / 16) + "ENDFONT\n");
    const long tiny_kb = info_peak_kb("tiny.psf");
    ASSERT_GT(tiny_kb, 0);
    // The whole file is read, once; with the sanitizers' own share of each
    // allocation, three times its size leaves room to spare. Memory that
    // follows the claims takes four bytes for every byte of the table, or
    // the boxes' bitmaps: some ten times the file.
    for (const char* file : {"junk.psf", "junk.psf.gz", "boxes.bdf", "counts.bdf"}) {
        SCOPED_TRACE(file);
        EXPECT_LE(info_peak_kb(file), tiny_kb + static_cast<long>(3 * size / 1024));
    }
}

}  // namespace
