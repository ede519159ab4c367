/*
 * Loads the reference files for the tests, with fonts going through the font library's own parser.
 */
#include "qlscreen/tests/support/reference_files.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "testing/temporary_directory.h"

namespace qlscreen_tests {

std::filesystem::path reference_directory() {
    const char* source = std::getenv("MARBETA_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "qlscreen" / "tests" / "reference";
}

std::vector<std::uint8_t> reference_bytes(const std::string& name) {
    const std::string bytes = testing_support::read_file(reference_directory() / name);
    EXPECT_FALSE(bytes.empty()) << "cannot read " << (reference_directory() / name);
    return {bytes.begin(), bytes.end()};
}

font::QlFont reference_font(const std::string& name) {
    const auto bytes = reference_bytes(name);
    // This variable hides the namespace of the same name, yet font::QlFont below still compiles: a
    // name before :: is looked up among namespaces and types only.
    auto font = font::parse_ql_font(bytes);
    EXPECT_TRUE(font) << name << ": " << (font ? "" : font.error().message);
    return font ? *font : font::QlFont{};
}

}  // namespace qlscreen_tests
