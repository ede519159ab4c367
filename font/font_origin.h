// What the editor's font was read from, and whether it has changed since it
// was last read or saved. The QL strip above the page names them, and the
// native save writes a font read from a partial QL file back in that
// file's own range.
#pragma once

#include <cstdint>

#include "font/ql_font.h"

namespace font {

enum class SourceFormat : std::uint8_t { none, ql, c_text, bdf, psf };

struct FontOrigin {
    SourceFormat format = SourceFormat::none;
    // A QL file's range: `count` codes from `first_code`, on past 255 to 0.
    // Another format, and no file at all, stand for the whole 0-255.
    std::uint8_t first_code = 0;
    unsigned count = ql_code_count;
    bool operator==(const FontOrigin&) const = default;
};

// Set by every read of the editor's font.
extern FontOrigin font_origin;
// The editor's font as last read or saved (blank at start).
extern QlFont saved_font;

// Whether font_image differs from the font as last read or saved.
bool has_unsaved_changes();
// Records font_image as read from `origin`: nothing is unsaved.
void mark_font_read(const FontOrigin& origin);
// Records the characters a save wrote, `written`, of any range: a glyph
// the file's range left out stays unsaved.
void mark_font_saved(const QlFont& written);

}  // namespace font
