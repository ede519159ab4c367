// The C-source text of a font. Every character line has the same width
// because the numbers are right-aligned in three columns; with the header
// 0, 255 the text is always 17441 bytes once its line feeds are stored as
// carriage return + line feed.
#include "font/c_text_lines.h"

#include <cstdio>

#include "font/ql_font.h"
#include "text/cp437.h"

namespace font {

namespace {

// A number right-aligned in three columns, as "%3d" prints it.
std::string three_columns(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%3u", value);
    return text;
}

std::string header_line(std::span<const std::uint8_t> font_bytes) {
    char text[48];
    std::snprintf(text, sizeof text, "{ /* Cabecera     */  %d, %d,", int{font_bytes[0]},
                  int{font_bytes[1]});
    return text;
}

// The line of the character at `index` in the file, named by its code.
std::string character_line(std::span<const std::uint8_t> font_bytes, std::size_t index,
                           std::size_t count) {
    // Appended rather than constructed from the literal: clang 14 (the fuzz
    // build) crashes on a std::string made straight from a _cp437 view.
    std::string line;
    line += "  /* Carácter "_cp437;
    // A range past 255 goes on at code 0.
    line += three_columns(static_cast<unsigned>(font_bytes[0] + index) & 0xFFu);
    line += " */ ";
    for (std::size_t r = 0; r < ql_glyph_rows; ++r) {
        line += three_columns(font_bytes[ql_header_size + ql_glyph_rows * index + r]);
        // The last value of the initialiser has no comma after it.
        if (index + 1 < count || r + 1 < ql_glyph_rows) line += ", ";
    }
    return line;
}

}  // namespace

std::vector<std::string> font_text_lines(std::span<const std::uint8_t> font_bytes) {
    std::vector<std::string> lines;
    if (font_bytes.size() < ql_header_size) return lines;
    const std::size_t count = (font_bytes.size() - ql_header_size) / ql_glyph_rows;
    lines.reserve(count + 2);
    lines.push_back(header_line(font_bytes));
    for (std::size_t index = 0; index < count; ++index)
        lines.push_back(character_line(font_bytes, index, count));
    lines.push_back("};");
    return lines;
}

}  // namespace font
