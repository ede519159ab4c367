// The C-source text of a font, written line by line; the first line that
// write_line cannot write (it reports it) ends the text.
#include "fontfiles/font_text.h"

#include "font/c_text_lines.h"

namespace fontfiles {

// The first line that cannot be written ends the text: its message is the
// one error the user can act on, and the old file stays either way.
bool write_font_text(fileaccess::OpenFile& file, std::span<const std::uint8_t> font_bytes) {
    for (const std::string& line : font::font_text_lines(font_bytes))
        if (!fileaccess::write_line(file, line)) return false;
    return true;
}

}  // namespace fontfiles
