// The BDF reader through FreeType and the placement of its glyphs: damaged
// files refused with a reason, the header's name and character set, and
// private use characters taken as QL codes only where the font says so.
#include "fontformats/bdf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fontformats/ql_charset.h"

namespace {

using fontformats::bdf_to_ql;
using fontformats::Placement;
using fontformats::parse_bdf;

base::Result<fontformats::BdfFont> parse_text(const std::string& text) {
    return parse_bdf(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// A glyph whose one row, just above the baseline, holds `row`.
std::string glyph(unsigned encoding, const std::string& row) {
    return "STARTCHAR g" + std::to_string(encoding) + "\nENCODING " + std::to_string(encoding) +
           "\nDWIDTH 8 0\nBBX 8 1 0 0\nBITMAP\n" + row + "\nENDCHAR\n";
}

// A font of another source: its name, properties and glyphs as given.
std::string bdf(const std::string& name, const std::string& properties,
                const std::vector<std::string>& glyphs) {
    const auto property_count = std::count(properties.begin(), properties.end(), '\n') + 2;
    std::string text = "STARTFONT 2.1\nFONT " + name + "\nSIZE 9 75 75\n" +
                       "FONTBOUNDINGBOX 8 9 0 -2\nSTARTPROPERTIES " +
                       std::to_string(property_count) + "\n" + properties +
                       "FONT_ASCENT 7\nFONT_DESCENT 2\nENDPROPERTIES\nCHARS " +
                       std::to_string(glyphs.size()) + "\n";
    for (const std::string& g : glyphs) text += g;
    return text + "ENDFONT\n";
}

const std::string unicode_charset = "CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n";

TEST(BdfReader, RefusesWhatIsNoWholeBdfFont) {
    const std::string whole = bdf("whole", "", {glyph(65, "81")});
    std::string huge = whole;
    huge.replace(huge.find("BBX 8 1 0 0"), 11, "BBX 300 1 0 0");
    huge.replace(huge.find("\n81\n"), 4, "\n" + std::string(76, 'F') + "\n");
    struct Case {
        const char* what;
        std::string text, message_start;
    };
    const Case cases[] = {
        {"empty", "", "not a BDF font"},
        {"text", "hello\n", "not a BDF font"},
        {"header only", "STARTFONT 2.1\nFONT x\n", "not a BDF font"},
        {"cut short", whole.substr(0, whole.size() / 2), "not a BDF font"},
        {"a PSF", "\x36\x04\x00\x08", "not a BDF font"},
        {"a glyph too large", huge, "glyph 65 is 300 x 1 pixels, far too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = parse_text(c.text);
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.error().message.substr(0, c.message_start.size()), c.message_start)
            << parsed.error().message;
    }
    ASSERT_TRUE(parse_text(whole)) << parse_text(whole).error().message;
}

TEST(BdfReader, TheNameAndCharacterSetFromTheHeader) {
    struct Case {
        std::string name, properties, charset;
        bool unicode;
    };
    const Case cases[] = {
        {"-Misc-Fixed-Medium-R-Normal--9-90-75-75-C-80-ISO10646-1", "", "ISO10646-1", true},
        {"-Misc-Fixed-Medium-R-Normal--9-90-75-75-C-80-ISO8859-1", "", "ISO8859-1", true},
        {"-Misc-Fixed-Medium-R-Normal--9-90-75-75-C-80-ISO8859-5", "", "ISO8859-5", false},
        // The properties win over the name.
        {"-Misc-Fixed-Medium-R-Normal--9-90-75-75-C-80-ISO8859-5", unicode_charset, "ISO10646-1",
         true},
        {"plain", "CHARSET_REGISTRY \"KOI8\"\nCHARSET_ENCODING \"R\"\n", "KOI8-R", false},
        {"plain", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.properties);
        const auto font = parse_text(bdf(c.name, c.properties, {glyph(65, "81")}));
        ASSERT_TRUE(font) << font.error().message;
        EXPECT_EQ(font->name, c.name);
        EXPECT_EQ(font->charset, c.charset);
        EXPECT_EQ(font->unicode_registry, c.unicode);
        EXPECT_FALSE(font->ql_private_use);
        EXPECT_EQ(font->ascent, 7);
        ASSERT_EQ(font->glyphs.size(), 1u);
        EXPECT_EQ(font->glyphs[0].encoding, 65u);
    }
}

// A Unicode font's own private use glyphs (as xfonts-base's 6x13 has at
// U+E000-E06E) are not QL codes; the font tool's own, declared by its
// property, are (fontwriters/tests/bdf_writer_test.cpp).
TEST(BdfPlacement, PrivateUseIsAQlCodeOnlyWhereTheFontSaysSo) {
    const Placement by_unicode{.unicode = true, .crop = false, .offset = 0, .rows = {}};
    const auto theirs = parse_text(
        bdf("-Misc-Fixed-Medium-R-SemiCondensed--13-120-75-75-C-60-"
            "ISO10646-1",
            unicode_charset,
            {glyph(0xE000, "81"), glyph(0xE01F, "42"), glyph(0xE06E, "24"), glyph(65, "18")}));
    ASSERT_TRUE(theirs) << theirs.error().message;
    const auto placed = bdf_to_ql(*theirs, by_unicode);
    ASSERT_TRUE(placed) << placed.error().message;
    EXPECT_EQ(placed->first_code, 65);
    ASSERT_EQ(placed->glyphs.size(), 1u);
    EXPECT_EQ(placed->glyphs[0][6], 0x18);
}

}  // namespace
