// Rows of colour indices through the palette: the sixteen-at-a-time form
// gives exactly the pixels of the one-at-a-time form, for every length and
// starting offset (the partial groups at both ends), with the high four bits
// of an index ignored.
#include "window/palette_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace platform {
namespace {

// Compares the two forms with each other and then with a direct lookup, so a mistake common to
// both would also show. Where the processor lacks SSSE3, both sides run the plain loop.
TEST(PaletteRows, SixteenAtATimeGivesThePixelsOfOneAtATime) {
    std::array<std::uint32_t, 16> entries{};
    // A fixed seed gives the same palette and indices on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (auto& entry : entries) entry = static_cast<std::uint32_t>(random());
    const PaletteTable table = palette_table(entries);
    // Enough for the furthest read: offset 16 and 1280 pixels end at 1296.
    std::vector<std::uint8_t> indices(1300);
    for (auto& index : indices) index = static_cast<std::uint8_t>(random());
    for (int offset = 0; offset < 17; ++offset)
        for (const int count : {0, 1, 15, 16, 17, 31, 33, 640, 1280}) {
            SCOPED_TRACE("offset " + std::to_string(offset) + ", " + std::to_string(count));
            // One pixel more than the row, holding a marker that must survive the conversion.
            std::vector<std::uint32_t> fast(static_cast<std::size_t>(count) + 1, 0xDEADBEEF);
            std::vector<std::uint32_t> plain(fast);
            convert_palette_row(indices.data() + offset, fast.data(), count, table);
            convert_palette_row_plain(indices.data() + offset, plain.data(), count, table);
            EXPECT_EQ(fast, plain);
            EXPECT_EQ(fast.back(), 0xDEADBEEFu) << "written past the row";
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(fast[static_cast<std::size_t>(i)],
                          entries[indices[static_cast<std::size_t>(offset + i)] & 15u]);
        }
}

// The two strides differ, so using one in place of the other would read or write the wrong rows.
TEST(PaletteRows, RowsGoWhereTheirStridesSay) {
    std::array<std::uint32_t, 16> entries{};
    // No entry comes out as 0 (entry 0 is 0x00FF0000), so a converted pixel can't be taken for an
    // untouched one.
    for (std::uint32_t i = 0; i < 16; ++i) entries[i] = 0x01010101u * i + 0x00FF0000u;
    const PaletteTable table = palette_table(entries);
    constexpr std::size_t index_stride = 40;
    constexpr std::size_t pixel_stride = 50;
    std::vector<std::uint8_t> indices(index_stride * 3);
    // The values run past 15, so the high bits are set in many: index 19 holds 133, 0x85, and must
    // give entry 5.
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint8_t>(i * 7);
    // With SSSE3, 5 takes the plain loop, 16 is one exact group, and 37 needs an overlapping last
    // group.
    for (const int count : {5, 16, 37}) {
        SCOPED_TRACE(count);
        std::vector<std::uint32_t> pixels(pixel_stride * 3, 0);
        convert_palette_rows(indices.data(), index_stride, pixels.data(), pixel_stride, count, 3,
                             table);
        // Goes over the whole stride, so the gap after each row is checked to be still 0.
        for (std::size_t row = 0; row < 3; ++row)
            for (std::size_t i = 0; i < pixel_stride; ++i)
                ASSERT_EQ(pixels[row * pixel_stride + i],
                          static_cast<int>(i) < count
                              ? entries[indices[row * index_stride + i] & 15u]
                              : 0u)
                    << "row " << row << ", pixel " << i;
    }
}

}  // namespace
}  // namespace platform
