// The C-source text of a font, written line by line so that a failed line
// is reported by write_line and the writer goes on with the rest.
#include "fontfiles/font_text.h"

#include "fontfiles/font_text_format.h"

namespace fontfiles {

bool write_font_text(fileaccess::OpenFile& file, const FontImage& image) {
    bool all_written = true;
    for (const std::string& line : font_text_lines(image.bytes))
        all_written = fileaccess::write_line(file, line) && all_written;
    return all_written;
}

}  // namespace fontfiles
