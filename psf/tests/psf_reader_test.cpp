// The PSF reader: every header field checked against the file, both
// versions' tables with their sequences and damage, and glyphs as stored.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "psf/psf_font.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void put_le32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

struct Psf2Header {
    std::uint32_t header_size = 32, flags = 0, count = 4, glyph_size = 8, height = 8, width = 8;
};

// A PSF2 file: the header, then glyph g's every byte g + 1, then `tail`.
Bytes psf2(const Psf2Header& h, const Bytes& tail = {}) {
    Bytes out{0x72, 0xB5, 0x4A, 0x86};
    for (const std::uint32_t field :
         {0u, h.header_size, h.flags, h.count, h.glyph_size, h.height, h.width})
        put_le32(out, field);
    if (h.header_size > out.size()) out.resize(h.header_size, 0);
    for (std::uint32_t g = 0; g < h.count; ++g)
        out.insert(out.end(), h.glyph_size, static_cast<std::uint8_t>(g + 1));
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

// A PSF1 file of 256 (or with mode bit 0, 512) glyphs of `height` rows,
// glyph g's bytes g & 0xFF, then `tail`.
Bytes psf1(std::uint8_t mode, std::uint8_t height, const Bytes& tail = {}) {
    Bytes out{0x36, 0x04, mode, height};
    const unsigned count = (mode & 1) ? 512 : 256;
    for (unsigned g = 0; g < count; ++g)
        out.insert(out.end(), height, static_cast<std::uint8_t>(g));
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

Bytes without_last(Bytes bytes) {
    bytes.pop_back();
    return bytes;
}

Bytes first_bytes(Bytes bytes, std::size_t count) {
    bytes.resize(count);
    return bytes;
}

Bytes with_byte(Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
}

TEST(PsfReader, RefusesAHeaderThatDisagreesWithTheFile) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::string message;
    };
    const Case cases[] = {
        {"empty", {}, "not a PSF font: no PSF1 (36 04) or PSF2 (72 B5 4A 86) magic number"},
        {"wrong magic",
         {0x72, 0xB5, 0x4A, 0x87, 0, 0, 0, 0},
         "not a PSF font: no PSF1 (36 04) or PSF2 (72 B5 4A 86) magic number"},
        {"PSF1 short of its header",
         {0x36, 0x04, 0},
         "not a PSF1 font: 3 bytes, shorter than its header"},
        {"PSF1 of 0 rows", {0x36, 0x04, 0, 0}, "PSF1 header says glyphs of 0 rows"},
        {"PSF1 short of its glyphs", without_last(psf1(0, 8)),
         "PSF1 header says 256 glyphs of 8 bytes (2052 bytes), the file has 2051"},
        {"PSF1 of 512 glyphs holding 256", with_byte(psf1(0, 8), 2, 0x01),
         "PSF1 header says 512 glyphs of 8 bytes (4100 bytes), the file has 2052"},
        {"PSF2 short of its header", first_bytes(psf2({}), 31),
         "not a PSF2 font: 31 bytes, shorter than its header"},
        {"PSF2 header size too small", psf2({.header_size = 16}),
         "PSF2 header size 16 is not from 32 to the 64 bytes of the file"},
        {"PSF2 header size past the file", with_byte(psf2({}), 8, 100),
         "PSF2 header size 100 is not from 32 to the 64 bytes of the file"},
        {"PSF2 glyphs too wide", psf2({.glyph_size = 72, .height = 8, .width = 65}),
         "PSF2 glyphs of 65 x 8 pixels: not from 1 to 64 each way"},
        {"PSF2 glyph size disagreeing", psf2({.glyph_size = 9}),
         "PSF2 header says 9 bytes a glyph, but 8 x 8 glyphs take 8"},
        {"PSF2 of no glyphs", psf2({.count = 0}), "PSF2 header says 0 glyphs, not from 1 to 65536"},
        {"PSF2 of too many glyphs", psf2({.count = 70000}),
         "PSF2 header says 70000 glyphs, not from 1 to 65536"},
        {"PSF2 short of its glyphs", without_last(psf2({})),
         "PSF2 header says 4 glyphs of 8 bytes (64 bytes), the file has 63"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto font = psf::parse_psf(c.bytes);
        ASSERT_FALSE(font);
        EXPECT_EQ(font.error().message, c.message);
    }
}

TEST(PsfReader, TakesTheGlyphsAsStoredBeforeAnyTrailingBytes) {
    const auto v1 = psf::parse_psf(psf1(0, 14, {0xAA, 0xBB}));
    ASSERT_TRUE(v1) << v1.error().message;
    EXPECT_EQ(v1->version, 1u);
    EXPECT_EQ(v1->width, 8u);
    EXPECT_EQ(v1->height, 14u);
    ASSERT_EQ(v1->glyphs.size(), 256u);
    EXPECT_EQ(v1->glyphs[0x41], Bytes(14, 0x41));
    EXPECT_FALSE(v1->has_unicode_table);
    EXPECT_TRUE(v1->unicode.empty());
    const auto v1_512 = psf::parse_psf(psf1(0x01, 8));
    ASSERT_TRUE(v1_512);
    EXPECT_EQ(v1_512->glyphs.size(), 512u);

    // A wider header (its extra bytes skipped) and glyphs 12 pixels wide,
    // two bytes a row.
    const auto v2 = psf::parse_psf(
        psf2({.header_size = 40, .count = 3, .glyph_size = 20, .height = 10, .width = 12}, {0}));
    ASSERT_TRUE(v2) << v2.error().message;
    EXPECT_EQ(v2->version, 2u);
    EXPECT_EQ(v2->width, 12u);
    ASSERT_EQ(v2->glyphs.size(), 3u);
    EXPECT_EQ(v2->glyphs[2], Bytes(20, 3));
    EXPECT_EQ(psf::psf_non_blank_count(*v2, 2), 2u);
}

TEST(PsfReader, TablesListSingleCharactersAndSurviveDamage) {
    // PSF1: glyph 0 'A' and U+00C4, then a sequence (skipped); glyph 1 the
    // euro sign; the table ends before the other glyphs' entries.
    const Bytes table1{0x41, 0x00, 0xC4, 0x00, 0xFE, 0xFF, 0x41, 0x00,
                       0x08, 0x03, 0xFF, 0xFF, 0xAC, 0x20, 0xFF, 0xFF};
    const auto v1 = psf::parse_psf(psf1(0x02, 8, table1));
    ASSERT_TRUE(v1) << v1.error().message;
    EXPECT_TRUE(v1->has_unicode_table);
    ASSERT_EQ(v1->unicode.size(), 256u);
    EXPECT_EQ(v1->unicode[0], (std::vector<char32_t>{0x41, 0xC4}));
    EXPECT_EQ(v1->unicode[1], (std::vector<char32_t>{0x20AC}));
    EXPECT_TRUE(v1->unicode[2].empty());

    // PSF2: UTF-8, with a bad byte and an overlong '/' skipped, a sequence
    // skipped, a character cut off at the end.
    const Bytes table2{'A',  0xC3, 0x84, 0xFF,              // glyph 0: A, Ä
                       0x80, 0xC0, 0xAF, 0xE2, 0x82, 0xAC,  // glyph 1: damage, then €
                       0xFE, 'e',  0xCC, 0x81, 0xFF,        //   a sequence, skipped
                       0xF0, 0x9F, 0x98, 0x80, 0xFF,        // glyph 2: U+1F600
                       0xE2, 0x82};                         // glyph 3: cut off
    const auto v2 = psf::parse_psf(psf2({.flags = 1}, table2));
    ASSERT_TRUE(v2) << v2.error().message;
    ASSERT_EQ(v2->unicode.size(), 4u);
    EXPECT_EQ(v2->unicode[0], (std::vector<char32_t>{0x41, 0xC4}));
    EXPECT_EQ(v2->unicode[1], (std::vector<char32_t>{0x20AC}));
    EXPECT_EQ(v2->unicode[2], (std::vector<char32_t>{0x1F600}));
    EXPECT_TRUE(v2->unicode[3].empty());
}

// A character shows the first glyph that lists it; listed again (under
// that glyph or another) it is left out, so that a table of junk holds no
// more than the characters there are.
TEST(PsfReader, ACharacterListedAgainStaysWithItsFirstGlyph) {
    Bytes table2{'A', 'B', 'A', 0xFF, 'B', 'C', 0xC3, 0x84, 0xFF};
    table2.insert(table2.end(), 100000, 'C');
    const auto v2 = psf::parse_psf(psf2({.flags = 1}, table2));
    ASSERT_TRUE(v2) << v2.error().message;
    EXPECT_EQ(v2->unicode[0], (std::vector<char32_t>{'A', 'B'}));
    EXPECT_EQ(v2->unicode[1], (std::vector<char32_t>{'C', 0xC4}));
    EXPECT_TRUE(v2->unicode[2].empty());
    const Bytes table1{0xAC, 0x20, 0xFF, 0xFF, 0xAC, 0x20, 0x41, 0x00, 0xFF, 0xFF};
    const auto v1 = psf::parse_psf(psf1(0x02, 8, table1));
    ASSERT_TRUE(v1) << v1.error().message;
    EXPECT_EQ(v1->unicode[0], (std::vector<char32_t>{0x20AC}));
    EXPECT_EQ(v1->unicode[1], (std::vector<char32_t>{0x41}));
}

}  // namespace
