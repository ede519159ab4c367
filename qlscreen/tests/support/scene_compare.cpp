/*
 * Compares what the model produced with the reference dumps and pictures, and loads those
 * pictures. Both comparisons check the sizes first and return a gtest result, so that a failing
 * test says where the first difference lies.
 */
#include "qlscreen/tests/support/scene_compare.h"

#include <cstdio>

#include "qlscreen/tests/support/reference_files.h"

namespace qlscreen_tests {

::testing::AssertionResult same_dump(std::span<const std::uint8_t> expected,
                                     std::span<const std::uint8_t> actual) {
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure()
               << "sizes " << expected.size() << " and " << actual.size();
    // first starts past the end and is set once, when the count of differences leaves 0.
    std::size_t differing = 0, first = expected.size();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == actual[i]) continue;
        if (differing++ == 0) first = i;
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    char where[160];
    // A screen row is 128 bytes, so offset 300 is shown as row 2, byte 44.
    std::snprintf(where, sizeof where,
                  "%zu bytes differ; the first at offset %zu (row %zu, byte %zu): %02X expected, "
                  "%02X found",
                  differing, first, first / 128, first % 128, expected[first], actual[first]);
    return ::testing::AssertionFailure() << where;
}

::testing::AssertionResult same_picture(const platform::RgbImage& expected,
                                        const platform::RgbImage& actual) {
    if (expected.width != actual.width || expected.height != actual.height)
        return ::testing::AssertionFailure() << "sizes " << expected.width << "x" << expected.height
                                             << " and " << actual.width << "x" << actual.height;
    // Three bytes make a pixel and the rows follow each other without padding. In a picture 512
    // wide, i = 1539 is pixel 513, shown as x 1, y 1.
    for (std::size_t i = 0; i < expected.rgb.size(); i += 3) {
        if (expected.rgb[i] == actual.rgb[i] && expected.rgb[i + 1] == actual.rgb[i + 1] &&
            expected.rgb[i + 2] == actual.rgb[i + 2])
            continue;
        const std::size_t pixel = i / 3, width = static_cast<std::size_t>(expected.width);
        char where[160];
        std::snprintf(where, sizeof where,
                      "first different pixel at x %zu, y %zu: %d,%d,%d expected, %d,%d,%d found",
                      pixel % width, pixel / width, expected.rgb[i], expected.rgb[i + 1],
                      expected.rgb[i + 2], actual.rgb[i], actual.rgb[i + 1], actual.rgb[i + 2]);
        return ::testing::AssertionFailure() << where;
    }
    return ::testing::AssertionSuccess();
}

platform::RgbImage reference_picture(const std::string& scene) {
    const auto bytes = reference_bytes(scene + ".png");
    auto picture = platform::decode_png(bytes);
    EXPECT_TRUE(picture) << scene << ".png does not decode";
    // A picture that does not decode has already failed the test; the caller gets a default image,
    // so the comparison can still run.
    return picture ? *picture : platform::RgbImage{};
}

}  // namespace qlscreen_tests
