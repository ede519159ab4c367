/*
 * Finds the reference files in the source tree and unpacks a font from its raw bytes.
 */
#include "qlscreen/tests/reference_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "testing/temporary_directory.h"

namespace qlscreen_tests {

std::filesystem::path reference_directory() {
    // Without the variable the path is relative to the working directory.
    const char* source = std::getenv("MARBETA_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "qlscreen" / "tests" / "reference";
}

std::vector<std::uint8_t> reference_bytes(const std::string& name) {
    const std::string bytes = testing_support::read_file(reference_directory() / name);
    EXPECT_FALSE(bytes.empty()) << "cannot read " << (reference_directory() / name);
    return {bytes.begin(), bytes.end()};
}

fontformats::QlFont reference_font(const std::string& name) {
    const auto bytes = reference_bytes(name);
    fontformats::QlFont font;
    if (bytes.size() < 2) return font;
    font.first_code = bytes[0];
    // The second byte is the count less one: 0 stands for one glyph, 255 for 256.
    const std::size_t count = bytes[1] + 1u;
    EXPECT_EQ(bytes.size(), 2 + 9 * count) << name;
    // A glyph is copied only if all its 9 bytes are there. A file of 15 bytes yields one glyph,
    // bytes 2 to 10, whatever its count says.
    for (std::size_t i = 0; i < count && 2 + 9 * (i + 1) <= bytes.size(); ++i) {
        fontformats::QlGlyph glyph{};
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(2 + 9 * i), 9, glyph.begin());
        font.glyphs.push_back(glyph);
    }
    return font;
}

}  // namespace qlscreen_tests
