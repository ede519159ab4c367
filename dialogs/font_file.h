// The editor's font file, with no message of its own: the native QL file
// of the 256 characters, or the C-source text of the same bytes, read
// from and written to a file the file access helpers opened. The file
// menu and the opening of a font named from outside show what comes of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"
#include "fileaccess/file_access.h"
#include "files/files.h"
#include "font/ql_font.h"

namespace dialogs {

// The two formats a font is saved in.
enum class FontFormat : std::int32_t { native = 1, c_source = 2 };

// Directory, then NAME.EXTENSION; nothing is put between directory and name,
// so a directory other than the empty one ends with its own separator.
std::string font_file_path(std::string_view directory, std::string_view name,
                           std::string_view extension);

// The font of a native file opened for reading, before anything is read
// from it: exactly 2306 bytes beginning 0x00 0xFF. No more than one byte
// past that is ever read, however large the file is or grows.
base::Result<font::QlFont> read_font_file(platform::FileStream& stream);

// Writes the font's bytes to a file opened for writing (binary for the
// native file, text for the C text). A C text line that cannot be written
// ends the text; write_line has shown its message. The save is done only
// when the file then closes.
base::Result<void> write_font_file(fileaccess::OpenFile& file, const font::QlFont& font,
                                   FontFormat format);

}  // namespace dialogs
