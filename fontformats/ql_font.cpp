// QL fonts of any range. The header says which codes the file holds, and
// the QL takes the file's length on trust: LBYTES loads whatever is there
// and CHAR_USE reads 9 bytes a character from the header's count. A file
// whose length does not agree with its header would draw garbage on the
// QL, so such a file is refused rather than padded or cut.
#include "fontformats/ql_font.h"

#include <cstdio>

namespace fontformats {

namespace {

constexpr std::size_t ql_header_size = 2;
constexpr unsigned ql_code_count = 256;

std::string hex_byte(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFFu);
    return text;
}

}  // namespace

std::optional<QlGlyph> glyph_of(const QlFont& font, unsigned code) {
    if (code < font.first_code) return std::nullopt;
    const std::size_t index = code - font.first_code;
    if (index >= font.glyphs.size()) return std::nullopt;
    return font.glyphs[index];
}

std::optional<QlFont> parse_ql_font(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < ql_header_size) {
        error = "not a QL font: " + std::to_string(bytes.size()) +
                " bytes, too short for the 2-byte header";
        return std::nullopt;
    }
    const unsigned first = bytes[0];
    const unsigned count = unsigned{bytes[1]} + 1;
    const std::string header = "header " + hex_byte(first) + " " + hex_byte(bytes[1]);
    if (first + count > ql_code_count) {
        error = "not a QL font: " + header + " asks for codes " + std::to_string(first) + "-" +
                std::to_string(first + count - 1) + ", past 255";
        return std::nullopt;
    }
    const std::size_t expected = ql_header_size + ql_glyph_rows * count;
    if (bytes.size() != expected) {
        error = "not a QL font: " + header + " (codes " + std::to_string(first) + "-" +
                std::to_string(first + count - 1) + ") needs " + std::to_string(expected) +
                " bytes, the file has " + std::to_string(bytes.size());
        return std::nullopt;
    }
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
    result.glyphs.resize(last - first + 1);
    for (unsigned code = first; code <= last; ++code)
        result.glyphs[code - first] = glyph_of(font, code).value_or(QlGlyph{});
    return result;
}

std::size_t non_blank_count(const QlFont& font) {
    std::size_t count = 0;
    for (const QlGlyph& glyph : font.glyphs)
        if (glyph != QlGlyph{}) ++count;
    return count;
}

unsigned last_code(const QlFont& font) {
    return font.first_code + static_cast<unsigned>(font.glyphs.size()) - 1;
}

}  // namespace fontformats
