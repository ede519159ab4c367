// The editor's font file: read, any font file the font tool reads that fits
// the QL's 8 x 9 cell (a QL font of any range, a C text, BDF, PSF, each
// perhaps gzip-compressed); written, the native QL file or the C-source
// text. The file menu and the opening of a font named from outside show
// what comes of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"
#include "fileaccess/file_access.h"
#include "files/files.h"
#include "font/font_origin.h"
#include "font/ql_font.h"

namespace dialogs {

// The two formats a font is saved in.
enum class FontFormat : std::int32_t { native = 1, c_source = 2 };

// Directory, then NAME.EXTENSION; nothing is put between directory and name,
// so a directory other than the empty one ends with its own separator.
std::string font_file_path(std::string_view directory, std::string_view name,
                           std::string_view extension);

// A font read for the editor: all 256 codes from 0, those the file does
// not hold blank, and what it was read from.
struct FontRead {
    font::QlFont font;
    font::FontOrigin origin;
};

// The font of a file opened for reading, before anything is read from it;
// `path` is the file's name, which with the content tells the format. A
// native file of 2306 bytes beginning 0x00 0xFF is always the QL font it
// has always been. The error's message is the one to show, in the
// editor's own words. No more than one byte past the largest font file is
// ever read, however large the file is or grows.
base::Result<FontRead> read_font_file(platform::FileStream& stream, std::string_view path);

// Writes the font's bytes to a file opened for writing (binary for the
// native file, text for the C text). A C text line that cannot be written
// ends the text; write_line has shown its message. The save is done only
// when the file then closes.
base::Result<void> write_font_file(fileaccess::OpenFile& file, const font::QlFont& font,
                                   FontFormat format);

}  // namespace dialogs
