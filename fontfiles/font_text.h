// The second save format of a font: the whole image as the brace-enclosed
// initialiser of a 2306-byte C array, for programs built for the QL with the
// C68 compiler. The declaration in front of it is the user's.
#pragma once

#include <cstdint>
#include <span>

#include "fileaccess/file_access.h"

namespace fontfiles {

// Writes the 258 lines of the initialiser to a file opened for writing in
// text mode: the header line, one line per character, and "};". Goes on
// after a failed line (write_line has shown its message); true when every
// line was written.
bool write_font_text(fileaccess::OpenFile& file, std::span<const std::uint8_t> font_bytes);

}  // namespace fontfiles
