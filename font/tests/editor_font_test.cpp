// The editor's font: the native files it takes, byte for byte, and those it
// refuses, among them correct QL fonts of other ranges.
#include "font/editor_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// 2306 bytes beginning 0, 255 whose every byte differs from its neighbours.
Bytes lopsided_file() {
    // The vector starts zeroed, so byte 0 is already the first code 0 and only the count byte, 255
    // for 256 characters, needs setting.
    Bytes bytes(font::editor_font_size);
    bytes[1] = 0xFF;
    // Adding i / 256 keeps the pattern from repeating every 256 bytes: byte 2 is 74 and byte 258
    // is 75, so data shifted by a whole block shows.
    for (std::size_t i = 2; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 37 + i / 256) & 0xFF);
    return bytes;
}

TEST(EditorFont, ACompleteFontIsTakenAndGivesBackItsBytes) {
    const Bytes file = lopsided_file();
    const auto parsed = font::parse_editor_font(file);
    ASSERT_TRUE(parsed) << parsed.error().message;
    EXPECT_TRUE(font::is_editor_font(*parsed));
    // Glyphs follow the 2-byte header at 9 bytes each, so row 3 of code 65 is byte 2 + 585 + 3 =
    // 590.
    EXPECT_EQ(parsed->glyphs[65][3], file[2 + 9 * 65 + 3]);
    EXPECT_EQ(font::ql_font_bytes(*parsed), file);
}

TEST(EditorFont, AnythingButA2306ByteFontFrom0IsRefused) {
    const Bytes good = lopsided_file();
    Bytes too_long = good;
    too_long.push_back('x');
    // Header and length agree here, 2 + 96 * 9 = 866, so the range alone is the reason to refuse
    // it.
    Bytes partial{0x20, 0x5F};
    partial.resize(866, 0x55);
    Bytes other_header = good;
    other_header[1] = 0xFE;
    Bytes swapped = good;
    swapped[0] = 0xFF;
    swapped[1] = 0x00;
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"one byte too many", too_long},
        {"one byte too few", Bytes(good.begin(), good.end() - 1)},
        {"a partial font of 96 characters from 32", partial},
        {"another header", other_header},
        {"a swapped header", swapped},
        {"nothing", {}},
        {"a single byte", {0x00}},
    };
    for (const auto& [what, bytes] : cases) EXPECT_FALSE(font::parse_editor_font(bytes)) << what;
}

TEST(EditorFont, TheGlyphOfACodeIsChangedInPlace) {
    // font_image is shared by the whole program, so it is put back at the end for the tests that
    // follow.
    const font::QlFont before = font::font_image;
    font::font_image = font::blank_editor_font();
    // Row 8 of code 255 is byte 2 + 9 * 255 + 8 = 2305, the last of the file.
    font::editor_glyph(255)[8] = 0x81;
    EXPECT_EQ(font::ql_font_bytes(font::font_image).back(), 0x81);
    EXPECT_EQ(font::ql_font_bytes(font::font_image).size(), font::editor_font_size);
    font::font_image = before;
}

}  // namespace
