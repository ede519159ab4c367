// QL fonts of any range. The header says which codes the file holds, and
// the QL takes the file's length on trust: LBYTES loads whatever is there
// and CHAR_USE reads 9 bytes a character from the header's count. A file
// whose length does not agree with its header would draw garbage on the
// QL, so such a file is refused rather than padded or cut.
#include "font/ql_font.h"

#include <cstdio>

namespace font {

namespace {

std::string hex_byte(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFFu);
    return text;
}

}  // namespace

std::string codes_text(unsigned first, unsigned count) {
    return std::to_string(first) + "-" + std::to_string((first + count - 1) & 0xFFu);
}

std::optional<std::size_t> glyph_index(const QlFont& font, unsigned code) {
    const std::size_t index = (code - font.first_code) & 0xFFu;
    if (code >= ql_code_count || index >= font.glyphs.size()) return std::nullopt;
    return index;
}

std::optional<QlGlyph> glyph_of(const QlFont& font, unsigned code) {
    if (const auto index = glyph_index(font, code)) return font.glyphs[*index];
    return std::nullopt;
}

unsigned code_at(const QlFont& font, std::size_t index) {
    return static_cast<unsigned>(font.first_code + index) & 0xFFu;
}

unsigned last_code(const QlFont& font) {
    return code_at(font, font.glyphs.size() - 1);
}

base::Result<QlFont> parse_ql_font(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < ql_header_size)
        return base::error("not a QL font: " + std::to_string(bytes.size()) +
                           " bytes, too short for the 2-byte header");
    const unsigned first = bytes[0];
    const unsigned count = unsigned{bytes[1]} + 1;
    const std::size_t expected = ql_header_size + ql_glyph_rows * count;
    if (bytes.size() != expected)
        return base::error("not a QL font: header " + hex_byte(first) + " " + hex_byte(bytes[1]) +
                           " (codes " + codes_text(first, count) + ") needs " +
                           std::to_string(expected) + " bytes, the file has " +
                           std::to_string(bytes.size()));
    QlFont font;
    font.first_code = static_cast<std::uint8_t>(first);
    font.glyphs.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t r = 0; r < ql_glyph_rows; ++r)
            font.glyphs[i][r] = bytes[ql_header_size + ql_glyph_rows * i + r];
    return font;
}

std::vector<std::uint8_t> ql_font_bytes(const QlFont& font) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(ql_header_size + ql_glyph_rows * font.glyphs.size());
    bytes.push_back(font.first_code);
    bytes.push_back(static_cast<std::uint8_t>(font.glyphs.size() - 1));
    for (const QlGlyph& glyph : font.glyphs) bytes.insert(bytes.end(), glyph.begin(), glyph.end());
    return bytes;
}

QlFont font_with_range(const QlFont& font, unsigned first, unsigned last) {
    QlFont result;
    result.first_code = static_cast<std::uint8_t>(first);
    result.glyphs.resize(((last - first) & 0xFFu) + 1);
    for (std::size_t i = 0; i < result.glyphs.size(); ++i)
        result.glyphs[i] = glyph_of(font, code_at(result, i)).value_or(QlGlyph{});
    return result;
}

std::size_t non_blank_count(const QlFont& font) {
    std::size_t count = 0;
    for (const QlGlyph& glyph : font.glyphs)
        if (glyph != QlGlyph{}) ++count;
    return count;
}

}  // namespace font
