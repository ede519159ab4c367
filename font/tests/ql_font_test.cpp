// QL fonts of any range: every edge of the header, ranges that wrap past
// 255 on to 0, lengths that disagree with the header, round trips, and the
// editor's own full font.
#include "font/ql_font.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/lopsided_font.h"

namespace {

using font::QlFont;
using font::QlGlyph;

using testing_support::lopsided_glyph;

// Builds the file by hand rather than with ql_font_bytes, so the round trips compare against
// independent bytes. The header holds the count less one, which lets 256 fit in a byte as 255;
// count must be at least 1.
std::vector<std::uint8_t> font_file(unsigned first, unsigned count) {
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(first),
                                    static_cast<std::uint8_t>(count - 1)};
    for (unsigned i = 0; i < count; ++i) {
        // The mask carries the codes past 255 on to 0: from 200, glyph 55 is code 255 and glyph 56
        // is code 0.
        const QlGlyph glyph = lopsided_glyph((first + i) & 0xFFu);
        bytes.insert(bytes.end(), glyph.begin(), glyph.end());
    }
    return bytes;
}

// Whether code lies in the count codes from first on, going on at 0 past 255.
bool in_range(unsigned code, unsigned first, unsigned count) {
    // The unsigned difference, cut to 8 bits, is the distance going upwards from first. With first
    // 200 and count 96, code 39 gives 95 and is inside, code 40 gives 96 and is not.
    return ((code - first) & 0xFFu) < count;
}

TEST(ParseQlFont, AcceptsEveryRangeWrappedOrNot) {
    struct Case {
        unsigned first, count;
    };
    // The cases include ranges that stop exactly at 255 (200 with 56), that wrap by a single code
    // (255 with 2), and that hold all 256 codes without starting at 0 (1 with 256, whose last code
    // is 0).
    for (const Case c :
         {Case{0, 256}, Case{255, 1}, Case{32, 96}, Case{128, 64}, Case{0, 1}, Case{200, 56},
          Case{200, 96}, Case{128, 160}, Case{240, 32}, Case{255, 2}, Case{1, 256}}) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << " count " << c.count);
        const auto bytes = font_file(c.first, c.count);
        const auto font = font::parse_ql_font(bytes);
        ASSERT_TRUE(font) << font.error().message;
        EXPECT_EQ(font->first_code, c.first);
        ASSERT_EQ(font->glyphs.size(), c.count);
        // For first 200 and count 96 this is 295 & 0xFF = 39.
        EXPECT_EQ(font::last_code(*font), (c.first + c.count - 1) & 0xFFu);
        // All 256 codes are asked for, so a glyph returned for a code outside the range fails as
        // surely as a missing one.
        for (unsigned code = 0; code < 256; ++code) {
            const auto glyph = font::glyph_of(*font, code);
            if (in_range(code, c.first, c.count)) {
                ASSERT_TRUE(glyph) << code;
                EXPECT_EQ(*glyph, lopsided_glyph(code)) << code;
            } else {
                EXPECT_FALSE(glyph) << code;
            }
        }
        // Reading a font and writing it back with its own range gives its bytes.
        EXPECT_EQ(font::ql_font_bytes(*font), bytes);
    }
}

TEST(ParseQlFont, RefusesWhatTheHeaderAndLengthDoNotAgreeOn) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    // Cuts the file or pads it with zeros while the header stays as it was, so only the length is
    // wrong.
    auto resized = [](std::vector<std::uint8_t> bytes, std::size_t size) {
        bytes.resize(size);
        return bytes;
    };
    // The size needed is 2 + 9 * (second byte + 1): 5F gives 866, FF gives 2306 and 00 gives 11,
    // since even the smallest header promises one glyph. The last code in the message wraps too,
    // as in C8 5F, which is 200-39.
    const Case cases[] = {
        {"empty", {}, "not a QL font: 0 bytes, too short for the 2-byte header"},
        {"one byte", {0x00}, "not a QL font: 1 bytes, too short for the 2-byte header"},
        {"wrapped one short", resized(font_file(200, 96), 865),
         "not a QL font: header C8 5F (codes 200-39) needs 866 bytes, the file has 865"},
        {"one short", resized(font_file(32, 96), 865),
         "not a QL font: header 20 5F (codes 32-127) needs 866 bytes, the file has 865"},
        {"one long", resized(font_file(32, 96), 867),
         "not a QL font: header 20 5F (codes 32-127) needs 866 bytes, the file has 867"},
        {"full one long", resized(font_file(0, 256), 2307),
         "not a QL font: header 00 FF (codes 0-255) needs 2306 bytes, the file has 2307"},
        {"header only",
         {0x00, 0x00},
         "not a QL font: header 00 00 (codes 0-0) needs 11 bytes, the file has 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto font = font::parse_ql_font(c.bytes);
        // Must stop the test here, because error() is read next and there is an error only when
        // parsing failed.
        ASSERT_FALSE(font);
        EXPECT_EQ(font.error().message, c.error);
    }
}

TEST(FontWithRange, KeepsTheCodesItHoldsAndBlanksTheRest) {
    const auto partial = font::parse_ql_font(font_file(32, 96));
    ASSERT_TRUE(partial);
    // The range is given by its first and last codes, both included, whereas font_file takes a
    // first code and a count.
    const QlFont full = font::font_with_range(*partial, 0, 255);
    ASSERT_EQ(full.glyphs.size(), 256u);
    EXPECT_EQ(full.first_code, 0);
    // Codes 31 and 32, then 127 and 128, are the two edges of the partial range, where a range off
    // by one would show.
    EXPECT_EQ(full.glyphs[31], QlGlyph{});
    EXPECT_EQ(full.glyphs[32], lopsided_glyph(32));
    EXPECT_EQ(full.glyphs[127], lopsided_glyph(127));
    EXPECT_EQ(full.glyphs[128], QlGlyph{});
    EXPECT_EQ(font::ql_font_bytes(full).size(), 2306u);
    // Back to the partial range: the very bytes of the partial file.
    EXPECT_EQ(font::ql_font_bytes(font::font_with_range(full, 32, 127)),
              font_file(32, 96));
    // The count also relies on lopsided_glyph giving ink to each code from 32 to 127.
    EXPECT_EQ(font::non_blank_count(full), 96u);
}

TEST(FontWithRange, AWrappedRangeGoesOnAtZero) {
    // Minerva's second ROM font has the shape 80 9F: codes 128-255, then 0-31.
    const auto full = font::parse_ql_font(font_file(0, 256));
    ASSERT_TRUE(full);
    // A last code below the first means the range wraps: 128-255 gives 128 glyphs and 0-31 another
    // 32, 160 in all.
    const QlFont wrapped = font::font_with_range(*full, 128, 31);
    EXPECT_EQ(font::ql_font_bytes(wrapped), font_file(128, 160));
    EXPECT_EQ(font::codes_text(wrapped.first_code, 160), "128-31");
    // Index and code are converted both ways across the wrap: code 0 comes after the 128 glyphs of
    // 128-255, and index 159 is 128 + 159 = 287, less 256, code 31.
    EXPECT_EQ(font::glyph_index(wrapped, 0), 128u);
    EXPECT_EQ(font::code_at(wrapped, 159), 31u);
    // 32 and 127 are the ends of the gap the wrapped range leaves out.
    EXPECT_FALSE(font::glyph_of(wrapped, 32));
    EXPECT_FALSE(font::glyph_of(wrapped, 127));
    // And back into the full font: the codes outside the range are blank.
    const QlFont back = font::font_with_range(wrapped, 0, 255);
    // 31 comes from the part after the wrap and 200 from the part before it; both must land at
    // their own codes again.
    EXPECT_EQ(back.glyphs[31], lopsided_glyph(31));
    EXPECT_EQ(back.glyphs[32], QlGlyph{});
    EXPECT_EQ(back.glyphs[200], lopsided_glyph(200));
    EXPECT_EQ(font::codes_text(back.first_code, static_cast<unsigned>(back.glyphs.size())), "0-255");
}

}  // namespace
