// BDF 2.1 written by hand (it is plain text): the font tool's output for
// X and every bitmap font editor; fontformats/bdf.h reads it back.
#pragma once

#include <string>

#include "font/ql_font.h"

namespace fontwriters {

struct BdfWriting {
    std::string family = "QL";  // FAMILY_NAME; letters, digits and spaces
    bool unicode = false;       // ENCODING the Unicode character instead of the QL code
};

// A BDF 2.1 font of the font's codes, each glyph an 8 x 9 cell with the
// baseline above the two bottom rows. With `unicode` the registry is
// ISO10646-1 and a code without a Unicode character is encoded as the
// private use character U+E000 + code, which the property
// _QL_PRIVATE_USE_BASE "U+E000" declares.
std::string bdf_text(const font::QlFont& font, const BdfWriting& writing);

}  // namespace fontwriters
