// QL fonts of any range: every edge of the header, lengths that disagree
// with it, round trips, and the editor's own full font.
#include "fontformats/ql_font.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using fontformats::QlFont;
using fontformats::QlGlyph;

// A glyph no other code shares and that no flip or mirror turns into
// another code's glyph.
QlGlyph lopsided_glyph(unsigned code) {
    const auto c = static_cast<std::uint8_t>(code);
    // Row 2 is the code and row 4 its complement, so code 65 has 0x41 and 0xBE there. The first
    // row is 0xFF whatever the code, so even code 0 has ink and counts as non-blank.
    return {0xFF, 0x80, c, 0x80, static_cast<std::uint8_t>(c ^ 0xFF), 0x01, 0x03, 0x07, 0xF0};
}

// Builds the file without ql_font_bytes, so the round trip is checked against bytes that do not
// come from the code under test. count is 1 to 256, as the header holds it less one: 256 is stored
// as 255, and 0 would wrap to 255 with no rows behind it.
std::vector<std::uint8_t> font_file(unsigned first, unsigned count) {
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(first),
                                    static_cast<std::uint8_t>(count - 1)};
    for (unsigned code = first; code < first + count; ++code) {
        const QlGlyph glyph = lopsided_glyph(code);
        bytes.insert(bytes.end(), glyph.begin(), glyph.end());
    }
    return bytes;
}

TEST(ParseQlFont, AcceptsEveryRangeThatStaysWithinTheCodes) {
    struct Case {
        unsigned first, count;
    };
    // 0 + 256, 255 + 1 and 200 + 56 all come to exactly 256, the highest sum the reader takes.
    for (const Case c :
         {Case{0, 256}, Case{255, 1}, Case{32, 96}, Case{128, 64}, Case{0, 1}, Case{200, 56}}) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << " count " << c.count);
        const auto bytes = font_file(c.first, c.count);
        std::string error;
        const auto font = fontformats::parse_ql_font(bytes, error);
        ASSERT_TRUE(font) << error;
        EXPECT_EQ(font->first_code, c.first);
        ASSERT_EQ(font->glyphs.size(), c.count);
        EXPECT_EQ(fontformats::last_code(*font), c.first + c.count - 1);
        // Codes outside the range are asked for as well, which tries both bounds of glyph_of: for
        // 32 to 127 it must give nothing at 31 and 128.
        for (unsigned code = 0; code < 256; ++code) {
            const auto glyph = fontformats::glyph_of(*font, code);
            if (code >= c.first && code < c.first + c.count) {
                ASSERT_TRUE(glyph) << code;
                EXPECT_EQ(*glyph, lopsided_glyph(code)) << code;
            } else {
                EXPECT_FALSE(glyph) << code;
            }
        }
        // Reading a font and writing it back with its own range gives its bytes.
        EXPECT_EQ(fontformats::ql_font_bytes(*font), bytes);
    }
}

TEST(ParseQlFont, RefusesWhatTheHeaderAndLengthDoNotAgreeOn) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    // Works on its own copy, cutting the end or filling up with zeros. {200, 99} grown to 2 + 9 x
    // 100 = 902 bytes has the length its header asks for, so only the code range can be the
    // reason; 865 and 867 bytes lie one either side of 2 + 9 x 96 = 866.
    auto resized = [](std::vector<std::uint8_t> bytes, std::size_t size) {
        bytes.resize(size);
        return bytes;
    };
    const Case cases[] = {
        {"empty", {}, "not a QL font: 0 bytes, too short for the 2-byte header"},
        {"one byte", {0x00}, "not a QL font: 1 bytes, too short for the 2-byte header"},
        {"first 200 count 100", resized({200, 99}, 2 + 900),
         "not a QL font: header C8 63 asks for codes 200-299, past 255"},
        {"first 1 count 256", resized({1, 255}, 2306),
         "not a QL font: header 01 FF asks for codes 1-256, past 255"},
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
        std::string error;
        EXPECT_FALSE(fontformats::parse_ql_font(c.bytes, error));
        // Compared whole, so the wording, the header in hex and the byte counts are all fixed
        // here.
        EXPECT_EQ(error, c.error);
    }
}

TEST(FontWithRange, KeepsTheCodesItHoldsAndBlanksTheRest) {
    std::string error;
    const auto partial = fontformats::parse_ql_font(font_file(32, 96), error);
    ASSERT_TRUE(partial);
    const QlFont full = fontformats::font_with_range(*partial, 0, 255);
    ASSERT_EQ(full.glyphs.size(), 256u);
    EXPECT_EQ(full.first_code, 0);
    // 31 and 32, then 127 and 128, are the two sides of each edge of the held range, where an
    // index off by one would show.
    EXPECT_EQ(full.glyphs[31], QlGlyph{});
    EXPECT_EQ(full.glyphs[32], lopsided_glyph(32));
    EXPECT_EQ(full.glyphs[127], lopsided_glyph(127));
    EXPECT_EQ(full.glyphs[128], QlGlyph{});
    EXPECT_EQ(fontformats::ql_font_bytes(full).size(), 2306u);
    // Back to the partial range: the very bytes of the partial file.
    EXPECT_EQ(fontformats::ql_font_bytes(fontformats::font_with_range(full, 32, 127)),
              font_file(32, 96));
    // The 256 codes less the 160 blanked ones, 32 below the range and 128 above it.
    EXPECT_EQ(fontformats::non_blank_count(full), 96u);
}

}  // namespace
