// The editor's font and the native file it takes.
#include "font/editor_font.h"

#include <string>

namespace font {

QlFont font_image = blank_editor_font();

QlFont blank_editor_font() {
    return QlFont{.first_code = 0, .glyphs = std::vector<QlGlyph>(ql_code_count)};
}

bool is_editor_font(const QlFont& font) {
    return font.first_code == 0 && font.glyphs.size() == ql_code_count;
}

QlGlyph& editor_glyph(unsigned code) {
    return font_image.glyphs.at(glyph_index(font_image, code).value());
}

base::Result<QlFont> parse_editor_font(std::span<const std::uint8_t> bytes) {
    // A partial font, or one of another range, is a correct QL font that the
    // editor does not take: the header is checked before the length.
    if (bytes.size() < ql_header_size || bytes[0] != 0x00 || bytes[1] != 0xFF)
        return base::error("not a font of the 256 characters from 0: the header is not 00 FF");
    auto parsed = parse_ql_font(bytes);
    if (!parsed) return parsed.error();
    return std::move(*parsed);
}

}  // namespace font
