/*
 * Computes fonts and glyphs by formula, so a test can work out the expected byte from its place or
 * code alone; the file helpers pass them through ql_font_bytes.
 */
#include "testing/lopsided_font.h"

#include "font/ql_font.h"

namespace testing_support {

font::QlFont lopsided_font(std::uint8_t seed) {
    font::QlFont all_codes{.first_code = 0,
                           .glyphs = std::vector<font::QlGlyph>(font::ql_code_count)};
    // Counts from the header's end, as in the file: with seed 0, offset 2 holds 74 and offset 3
    // holds 111. Values wrap at 256.
    std::size_t offset = font::ql_header_size;
    for (font::QlGlyph& glyph : all_codes.glyphs)
        for (std::uint8_t& row : glyph) row = static_cast<std::uint8_t>(offset++ * 37 + seed);
    return all_codes;
}

font::QlGlyph lopsided_glyph(unsigned code) {
    const auto c = static_cast<std::uint8_t>(code);
    std::uint8_t reversed = 0;
    // Bit 0 moves to 0x80, bit 7 to 0x01: code 0x03 gives 0xC0.
    for (unsigned bit = 0; bit < 8; ++bit)
        if (c & (1u << bit)) reversed = static_cast<std::uint8_t>(reversed | (0x80u >> bit));
    return {0xFF, 0x80, c, 0x80, static_cast<std::uint8_t>(c ^ 0xFF), 0x80, reversed, 0x80, 0xF0};
}

font::QlFont lopsided_font(unsigned first, unsigned last) {
    font::QlFont font;
    font.first_code = static_cast<std::uint8_t>(first);
    // The mask handles ranges past 255: first 250 and last 5 give 11 + 1 = 12 glyphs.
    font.glyphs.resize(((last - first) & 0xFFu) + 1);
    for (std::size_t i = 0; i < font.glyphs.size(); ++i)
        font.glyphs[i] = lopsided_glyph(font::code_at(font, i));
    return font;
}

std::vector<std::uint8_t> lopsided_font_file(std::uint8_t seed) {
    return font::ql_font_bytes(lopsided_font(seed));
}

std::string font_file_text(const font::QlFont& font) {
    const std::vector<std::uint8_t> bytes = font::ql_font_bytes(font);
    return std::string(bytes.begin(), bytes.end());
}

std::string lopsided_font_text(std::uint8_t seed) {
    return font_file_text(lopsided_font(seed));
}

}  // namespace testing_support
