// Comparisons of a screen with a reference scene that say where they first
// differ.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "images/png_image.h"

namespace qlscreen_tests {

// The dumps' bytes equal, or the first difference as a row and byte.
::testing::AssertionResult same_dump(std::span<const std::uint8_t> expected,
                                     std::span<const std::uint8_t> actual);
// The pictures equal pixel for pixel, or the first pixel that differs.
::testing::AssertionResult same_picture(const platform::RgbImage& expected,
                                        const platform::RgbImage& actual);

// The reference picture of a scene, decoded.
platform::RgbImage reference_picture(const std::string& scene);

}  // namespace qlscreen_tests
