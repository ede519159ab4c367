/*
 * Checks packed one-bit images from creation through pixel access and inversion to drawing on the
 * screen. The first tests compare raw bytes, where each row starts on a fresh byte and its
 * leftmost pixel is bit 0x80. The drawing tests share a fixture that opens a headless session and
 * floods the surface with colour 9, which neither drawing colour uses, so untouched pixels stand
 * apart from painted ones. Expected screen boxes read top, left, bottom, right.
 */
#include "editing/bitmap_buffer.h"

#include <gtest/gtest.h>

#include <vector>

#include "editing/tests/editor_pixels.h"
#include "testing/screen_reader.h"

namespace editing_tests {
namespace {

using Bytes = std::vector<std::uint8_t>;
using console::Colour::black, console::Colour::light_grey;

TEST(BitmapBuffer, NewBufferIsZeroedWithItsRowLayout) {
    struct Case {
        std::int32_t width, height, bytes_per_row, size;
    };
    // Row length rounds up to whole bytes and the size is that length times the height: 17 pixels
    // need 3 bytes, so 3 rows take 9.
    for (const Case& c :
         {Case{8, 9, 1, 9}, Case{12, 1, 2, 2}, Case{5, 2, 1, 2}, Case{17, 3, 3, 9}}) {
        const auto bitmap = editing::bitmap_new(c.width, c.height);
        ASSERT_TRUE(bitmap.has_value());
        EXPECT_EQ(bitmap->bytes_per_row, c.bytes_per_row) << c.width;
        EXPECT_EQ(bitmap->size, c.size) << c.width;
        EXPECT_EQ(bitmap->bits, Bytes(static_cast<std::size_t>(c.size), 0)) << c.width;
    }
}

TEST(BitmapBuffer, UnsupportedSizesGiveNone) {
    EXPECT_EQ(editing::bitmap_new(0, 9), std::nullopt);
    EXPECT_EQ(editing::bitmap_new(8, -1), std::nullopt);
    // At one byte per row, 65535 rows still give a bitmap and 65536 do not.
    EXPECT_EQ(editing::bitmap_new(8, 65536), std::nullopt);
    EXPECT_NE(editing::bitmap_new(8, 65535), std::nullopt);
}

TEST(BitmapBuffer, PixelsUseTheGlyphBitOrder) {
    auto bitmap = editing::bitmap_new(12, 3);
    EXPECT_EQ(editing::bitmap_set_pixel(*bitmap, 0, 0, 1), 1);
    // A value other than 1 sets the bit too. Row 1, column 9 is bit 0x80 >> 1 of byte 1 * 2 + 1,
    // hence the 0x40 in fourth place below.
    editing::bitmap_set_pixel(*bitmap, 1, 9, 5);
    editing::bitmap_set_pixel(*bitmap, 2, 7, 1);
    editing::bitmap_set_pixel(*bitmap, 2, 11, 1);
    EXPECT_EQ(bitmap->bits, (Bytes{0x80, 0x00, 0x00, 0x40, 0x01, 0x10}));
    editing::bitmap_set_pixel(*bitmap, 1, 9, 0);
    editing::bitmap_set_pixel(*bitmap, 3, 0, 1);   // outside: nothing
    editing::bitmap_set_pixel(*bitmap, 0, 12, 1);  // spare bit: nothing
    EXPECT_EQ(bitmap->bits, (Bytes{0x80, 0x00, 0x00, 0x00, 0x01, 0x10}));
    EXPECT_TRUE(editing::bitmap_pixel(*bitmap, 2, 11));
    EXPECT_FALSE(editing::bitmap_pixel(*bitmap, 2, 10));
}

TEST(BitmapBuffer, InvertKeepsSpareBitsClear) {
    struct Case {
        std::int32_t width, height;
        Bytes before, after;
    };
    // The unused low bits of a row's last byte must be 0 after inverting. With 12 pixels the
    // second byte keeps only 0xF0, so 0x10 turns into 0xEF and is stored as 0xE0.
    const Case cases[] = {
        {8,
         9,
         {0x81, 0x18, 0, 0xFF, 0x0F, 0xF0, 0x55, 0xAA, 0x01},
         {0x7E, 0xE7, 0xFF, 0x00, 0xF0, 0x0F, 0xAA, 0x55, 0xFE}},
        {12, 1, {0x00, 0x00}, {0xFF, 0xF0}},
        {12, 2, {0x80, 0x10, 0x0F, 0xF0}, {0x7F, 0xE0, 0xF0, 0x00}},
        {5, 2, {0x00, 0x00}, {0xF8, 0xF8}},
        {5, 2, {0x88, 0xF8}, {0x70, 0x00}},
    };
    for (const Case& c : cases) {
        auto bitmap = editing::bitmap_new(c.width, c.height);
        bitmap->bits = c.before;
        editing::bitmap_invert(*bitmap);
        EXPECT_EQ(bitmap->bits, c.after) << "width " << c.width;
    }
}

class DrawBitmap : public ::testing::Test {
protected:
    testing_support::HeadlessSession session;
    editing::Viewport font_view = editing::viewport_new({3, 33, 20, 78});
    void SetUp() override { fill_surface(9); }
};

// The font view's glyph slot of character 0: byte column 7, pixel row 35.
TEST_F(DrawBitmap, GlyphLandsAtItsRealSizeInTheFontView) {
    auto glyph = editing::bitmap_new(8, 9);
    glyph->bits = {0x81, 0xC0, 0x03, 0x00, 0xFF, 0x10, 0x08, 0xF0, 0x01};
    // Byte column 7 lies 7 * 8 pixels right of the view's left edge at 264, giving x 320; pixel
    // row 35 below its top at 96 gives y 131.
    editing::draw_bitmap(*glyph, font_view, 7, 35, black, light_grey);
    EXPECT_EQ(bounding_box(7), (PixelRect{131, 320, 139, 327}));
    EXPECT_EQ(bounding_box(0), (PixelRect{131, 320, 139, 327}));
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 8; ++c) {
            const bool set = (glyph->bits[static_cast<std::size_t>(r)] & (0x80 >> c)) != 0;
            EXPECT_EQ(surface().at(320 + c, 131 + r), set ? 7 : 0) << "row " << r << " col " << c;
        }
}

TEST_F(DrawBitmap, PixelsBeyondTheWidthKeepTheirColours) {
    auto narrow = editing::bitmap_new(5, 2);
    narrow->bits = {0xF8, 0x88};
    editing::draw_bitmap(*narrow, font_view, 0, 0, black, light_grey);
    // Row 0 sets all five pixels and row 1 is 10001, so colour 0 shows at x 265 to 267 alone.
    EXPECT_EQ(bounding_box(7), (PixelRect{96, 264, 97, 268}));
    EXPECT_EQ(bounding_box(0), (PixelRect{97, 265, 97, 267}));
    EXPECT_EQ(surface().at(269, 96), 9);
    auto wide = editing::bitmap_new(12, 1);
    wide->bits = {0x00, 0x00};
    editing::draw_bitmap(*wide, font_view, 2, 10, black, light_grey);
    // The search is limited to pixel row 106 because the narrow bitmap has already left colour 0
    // in row 97.
    EXPECT_EQ(painted_box(0, {106, 0, 106, 639}), (PixelRect{106, 280, 106, 291}));
}

TEST_F(DrawBitmap, ClippedToTheViewport) {
    auto glyph = editing::bitmap_new(16, 9);
    glyph->bits.assign(18, 0xFF);
    // Width 368 pixels = 46 groups, height 288 rows: only the first byte
    // column and three rows fit at byte column 45, pixel row 285.
    editing::draw_bitmap(*glyph, font_view, 45, 285, black, light_grey);
    EXPECT_EQ(painted_box(7), (PixelRect{381, 624, 383, 631}));
    fill_surface(9);
    // Byte column 46 and pixel row 288 are the first positions past the view, so neither call may
    // paint anything.
    editing::draw_bitmap(*glyph, font_view, 46, 0, black, light_grey);
    editing::draw_bitmap(*glyph, font_view, 0, 288, black, light_grey);
    EXPECT_EQ(bounding_box(7), std::nullopt);
    // A negative origin clips from the other side: the second byte falls in byte column 0 and the
    // ninth row on pixel row 0, leaving one line of 8 pixels.
    editing::draw_bitmap(*glyph, font_view, -1, -8, black, light_grey);
    EXPECT_EQ(painted_box(7), (PixelRect{96, 264, 96, 271}));
}

}  // namespace
}  // namespace editing_tests
