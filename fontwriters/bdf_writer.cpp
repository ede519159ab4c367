// BDF output. The cell is 8 pixels wide and 9 high with the baseline above
// the two bottom rows (ascent 7, descent 2), the usual split for a QL
// font's lower-case descenders; every glyph carries the whole cell as its
// bounding box, so each one reads back row for row.
#include <cstdio>
#include <string>
#include <vector>

#include "fontwriters/bdf_writer.h"

#include "fontformats/bdf.h"
#include "fontformats/ql_charset.h"
#include "fontwriters/latin_ascii.h"

namespace fontwriters {

using fontformats::unicode_name_of_ql;

namespace {

constexpr int cell_ascent = 7;
constexpr int cell_descent = 2;
static_assert(cell_ascent + cell_descent == font::ql_glyph_rows);

std::string printed(const char* format, unsigned value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string glyph_text(const font::QlGlyph& glyph, unsigned code, const BdfWriting& writing) {
    std::string text;
    if (writing.unicode) {
        const char32_t character = unicode_name_of_ql(code);
        text += printed("STARTCHAR uni%04X\n", static_cast<unsigned>(character));
        text += "ENCODING " + std::to_string(static_cast<unsigned>(character)) + "\n";
    } else {
        text += printed("STARTCHAR ql%02X\n", code);
        text += "ENCODING " + std::to_string(code) + "\n";
    }
    // 8 pixels of a 9-pixel em at 72 dpi: 8 / 9 of 1000.
    text += "SWIDTH 889 0\nDWIDTH 8 0\n";
    text += "BBX 8 9 0 " + std::to_string(-cell_descent) + "\nBITMAP\n";
    for (const std::uint8_t row : glyph) text += printed("%02X\n", row);
    text += "ENDCHAR\n";
    return text;
}

// The family as an XLFD field allows it: no '-', '?', '*', ',' or '"', and
// ASCII only, Latin letters kept by their ASCII spelling ("ñandú" is "nandu").
std::string xlfd_family(const std::string& family) {
    std::string clean;
    for (const char ch : latin_ascii(family))
        if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
            ch == ' ')
            clean += ch;
    return clean.empty() ? "QL" : clean;
}

}  // namespace

std::string bdf_text(const font::QlFont& font, const BdfWriting& writing) {
    const std::string family = xlfd_family(writing.family);
    const char* registry = writing.unicode ? "ISO10646" : "QL";
    const char* encoding = writing.unicode ? "1" : "0";
    // The space when the font has one, as X takes it for missing characters.
    const unsigned default_code = font::glyph_index(font, 0x20) ? 0x20 : font.first_code;
    const unsigned default_char =
        writing.unicode ? static_cast<unsigned>(unicode_name_of_ql(default_code)) : default_code;
    std::string text = "STARTFONT 2.1\n";
    text += "FONT -Marbeta-" + family + "-Medium-R-Normal--9-90-72-72-C-80-" + registry + "-" +
            encoding + "\n";
    text += "SIZE 9 72 72\nFONTBOUNDINGBOX 8 9 0 " + std::to_string(-cell_descent) + "\n";
    std::vector<std::string> properties = {
        "FOUNDRY \"Marbeta\"", "FAMILY_NAME \"" + family + "\"", "WEIGHT_NAME \"Medium\"",
        "SLANT \"R\"", "SETWIDTH_NAME \"Normal\"", "ADD_STYLE_NAME \"\"", "PIXEL_SIZE 9",
        "POINT_SIZE 90", "RESOLUTION_X 72", "RESOLUTION_Y 72", "SPACING \"C\"", "AVERAGE_WIDTH 80",
        std::string("CHARSET_REGISTRY \"") + registry + "\"",
        std::string("CHARSET_ENCODING \"") + encoding + "\"",
        "FONT_ASCENT " + std::to_string(cell_ascent), "FONT_DESCENT " + std::to_string(cell_descent),
        "DEFAULT_CHAR " + std::to_string(default_char)};
    // The codes without a Unicode character are at U+E000 + code: the
    // property tells a reader so, and that they are not this font's own
    // private use glyphs.
    if (writing.unicode)
        properties.push_back(std::string(fontformats::ql_private_use_property) + " \"" +
                             std::string(fontformats::ql_private_use_value) + "\"");
    text += "STARTPROPERTIES " + std::to_string(properties.size()) + "\n";
    for (const std::string& property : properties) text += property + "\n";
    text += "ENDPROPERTIES\n";
    text += "CHARS " + std::to_string(font.glyphs.size()) + "\n";
    for (std::size_t i = 0; i < font.glyphs.size(); ++i)
        text += glyph_text(font.glyphs[i], font::code_at(font, i), writing);
    text += "ENDFONT\n";
    return text;
}

}  // namespace fontwriters
