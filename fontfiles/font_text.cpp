// The C-source text of a font. Every character line has the same width
// because the numbers are right-aligned in three columns; with the header
// 0, 255 the text is always 17441 bytes once its line feeds are stored as
// carriage return + line feed.
#include "fontfiles/font_text.h"

#include <cstdio>

#include "platform/cp437.h"

namespace fontfiles {

namespace {

// A number right-aligned in three columns, as "%3d" prints it.
std::string three_columns(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%3u", value);
    return text;
}

std::string header_line(const FontImage& image) {
    char text[48];
    std::snprintf(text, sizeof text, "{ /* Cabecera     */  %d, %d,", int{image.bytes[0]},
                  int{image.bytes[1]});
    return text;
}

std::string character_line(const FontImage& image, std::size_t n) {
    // Appended rather than constructed from the literal: clang 14 (the fuzz
    // build) crashes on a std::string made straight from a _cp437 view.
    std::string line;
    line += "  /* Carácter "_cp437;
    line += three_columns(static_cast<unsigned>(n));
    line += " */ ";
    for (std::size_t r = 0; r < font_glyph_rows; ++r) {
        line += three_columns(image.bytes[glyph_row_offset(n, r)]);
        // The last value of the initialiser has no comma after it.
        if (n + 1 < font_char_count || r + 1 < font_glyph_rows) line += ", ";
    }
    return line;
}

}  // namespace

bool write_font_text(fileaccess::OpenFile& file, const FontImage& image) {
    bool all_written = fileaccess::write_line(file, header_line(image));
    for (std::size_t n = 0; n < font_char_count; ++n)
        all_written = fileaccess::write_line(file, character_line(image, n)) && all_written;
    all_written = fileaccess::write_line(file, "};") && all_written;
    return all_written;
}

}  // namespace fontfiles
