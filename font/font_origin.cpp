/*
 * Unsaved changes are found by comparing font_image with a full copy, saved_font; a partial save
 * leaves the codes it omitted blank there.
 */
#include "font/font_origin.h"

#include "font/editor_font.h"

namespace font {

FontOrigin font_origin;
QlFont saved_font = blank_editor_font();

bool has_unsaved_changes() {
    return font_image != saved_font;
}

void mark_font_read(const FontOrigin& origin) {
    font_origin = origin;
    saved_font = font_image;
}

void mark_font_saved(const QlFont& written) {
    saved_font = font_with_range(written, 0, ql_code_count - 1);
}

}  // namespace font
