#include "testing/lopsided_font.h"

#include "font/ql_font.h"

namespace testing_support {

font::QlFont lopsided_font(std::uint8_t seed) {
    font::QlFont all_codes{.first_code = 0,
                           .glyphs = std::vector<font::QlGlyph>(font::ql_code_count)};
    std::size_t offset = font::ql_header_size;
    for (font::QlGlyph& glyph : all_codes.glyphs)
        for (std::uint8_t& row : glyph) row = static_cast<std::uint8_t>(offset++ * 37 + seed);
    return all_codes;
}

std::vector<std::uint8_t> lopsided_font_file(std::uint8_t seed) {
    return font::ql_font_bytes(lopsided_font(seed));
}

std::string lopsided_font_text(std::uint8_t seed) {
    const std::vector<std::uint8_t> bytes = lopsided_font_file(seed);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace testing_support
