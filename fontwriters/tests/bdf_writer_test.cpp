// The BDF the font tool writes, read back through FreeType: a Unicode font
// of all 256 codes declares its private use characters as QL codes, so
// every code comes back where it was.
#include "fontwriters/bdf_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "fontformats/bdf.h"

namespace {

TEST(BdfWriter, EveryCodeOfAUnicodeFontReadsBack) {
    font::QlFont font;
    for (unsigned code = 0; code < 256; ++code)
        font.glyphs.push_back({0, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(code), 0, 0});
    const std::string text = fontwriters::bdf_text(font, {.family = "QL", .unicode = true});
    const auto ours = fontformats::parse_bdf(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    ASSERT_TRUE(ours) << ours.error().message;
    EXPECT_TRUE(ours->ql_private_use);
    const auto back = fontformats::bdf_to_ql(
        *ours, {.unicode = true, .crop = false, .offset = 0, .rows = {}});
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(font::ql_font_bytes(*back), font::ql_font_bytes(font));
}

}  // namespace
