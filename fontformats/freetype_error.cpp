// FreeType's error texts from its own table: fterrors.h expands its list
// of codes through FT_ERRORDEF when included again with FTERRORS_H_ unset.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "fontformats/freetype_error.h"

namespace fontformats {

namespace {

const char* freetype_error_text(int code) {
#undef FTERRORS_H_
#define FT_ERROR_START_LIST switch (code) {
#define FT_ERRORDEF(e, v, s) \
    case v:                  \
        return s;
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
    return nullptr;
}

}  // namespace

std::string freetype_error(int code) {
    const char* text = freetype_error_text(code);
    if (!text) return "FreeType error " + std::to_string(code);
    // The table quotes field names as `BBX'.
    std::string quoted(text);
    for (char& ch : quoted)
        if (ch == '`') ch = '\'';
    return quoted;
}

}  // namespace fontformats
