// FreeType's errors as words.
#pragma once

#include <string>

namespace fontformats {

// FreeType's own text for one of its error codes, from its table of them
// (FT_Error_String has none in builds without error strings, as Debian's).
std::string freetype_error(int code);

}  // namespace fontformats
