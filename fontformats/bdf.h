// The X11 Bitmap Distribution Format (BDF 2.1), which every bitmap font
// editor reads: read through FreeType's BDF driver (the font tool's writer
// is fontwriters/bdf_writer.h).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"
#include "font/ql_font.h"
#include "fontformats/placement.h"

namespace fontformats {

// One glyph as FreeType delivers it: the bitmap rows (bit 7 of byte 0 the
// leftmost pixel) and where its top left pixel lies against the origin.
struct BdfGlyph {
    unsigned long encoding = 0;
    int left = 0, top = 0;  // columns right of the origin, rows above the baseline
    unsigned width = 0, rows = 0;
    unsigned pitch = 0;  // bytes a row
    std::vector<std::uint8_t> bits;
};

// The property of a BDF font whose private use characters U+E000-E0FF are
// QL codes, and its value: the font tool writes it, and only a font that
// carries it is read so.
inline constexpr std::string_view ql_private_use_property = "_QL_PRIVATE_USE_BASE";
inline constexpr std::string_view ql_private_use_value = "U+E000";

struct BdfFont {
    std::string name;  // the FONT line
    int ascent = 0, descent = 0;
    // CHARSET_REGISTRY-CHARSET_ENCODING, or the last two fields of an XLFD
    // FONT name without them ("ISO8859-5"); empty when neither says.
    std::string charset;
    bool unicode_registry = false;  // ISO10646, or ISO8859-1 (U+0000-00FF)
    // _QL_PRIVATE_USE_BASE "U+E000": the private use characters U+E000-E0FF
    // are QL codes (those without a Unicode character of their own).
    bool ql_private_use = false;
    std::vector<BdfGlyph> glyphs;  // the encoded glyphs, by encoding
};

// A BDF file; an error when FreeType finds no BDF font in it.
base::Result<BdfFont> parse_bdf(std::span<const std::uint8_t> bytes);

// The QL font of the glyphs with a QL code (encodings 0-255, or with
// `unicode` the characters of the QL's set), each placed by its bounding
// box against the font's ascent: the row `ascent` above the baseline is the
// cell's top row. A glyph with ink outside the 8 x 9 cell is an error
// naming it, unless `crop`.
base::Result<font::QlFont> bdf_to_ql(const BdfFont& bdf, const Placement& placement);

}  // namespace fontformats
