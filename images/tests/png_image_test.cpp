// Screenshots written to a file and read back into colour indices.
#include "images/png_image.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "testing/temporary_directory.h"

namespace platform {
namespace {

// Round trip through a real file: the picture read back must equal the surface index for index,
// and a path that cannot be written must fail with an error.
TEST(PngImage, ReadsBackWhatWasWritten) {
    const testing_support::TemporaryDirectory directory("png");
    const auto file = (directory / "round-trip.png").string();
    Surface surface;
    // Since 640 is a multiple of 16, i * 7 alone would make all rows alike; i / 640 shifts each
    // one: row 0 starts 0, 7, 14, 5 and row 1 starts 1, 8, 15, 6.
    for (std::size_t i = 0; i < surface.pixels.size(); ++i)
        surface.pixels[i] = static_cast<std::uint8_t>((i * 7 + i / 640) % 16);
    const auto written = write_png(surface, file);
    ASSERT_TRUE(written) << written.error().message;
    const auto back = read_png(file);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->pixels == surface.pixels);
    std::filesystem::remove(file);

    const auto refused = write_png(surface, "/nonexistent-dir/x.png");
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().message.find("/nonexistent-dir/x.png"), std::string::npos);
    EXPECT_EQ(read_png("/nonexistent-dir/x.png"), nullptr);
}

}  // namespace
}  // namespace platform
