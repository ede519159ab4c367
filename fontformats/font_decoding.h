// How a font file of any format read becomes a QL font, for both programs:
// the format told from a name or the content, a gzip-compressed file read
// as the file it holds, and each format's glyphs placed in the QL's 8 x 9
// cell as a placement says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"
#include "font/ql_font.h"
#include "fontformats/file_format.h"
#include "fontformats/placement.h"

namespace fontformats {

// The largest file read, compressed or not: far above any 8-pixel-wide
// font, and a bound on what a mistaken name (a disk image, a device) can
// make either program load.
inline constexpr std::size_t largest_font_bytes = 64u << 20;

// What a file holds, whether or not its glyphs fit a QL cell as placed.
struct FontFacts {
    FileFormat format = FileFormat::ql;
    std::string kind;  // e.g. "QL font", "PSF2 font, 8 x 16, 256 glyphs"
    std::size_t file_size = 0;
    // The codes held, within 0-255: last_code is below first_code when the
    // range runs past 255 on to 0.
    unsigned first_code = 0, last_code = 0;
    std::size_t characters = 0;  // characters the file holds
    std::size_t non_blank = 0;   // of those, the ones with ink
    std::string remark;          // e.g. "header and length agree"
};

// A file read and understood: its facts, the rows of its glyphs' cell (9
// for a QL font or a C text) and, for PSF, their width, and the QL font
// it converts to or why it does not convert with the placement given.
struct DecodedFont {
    FontFacts facts;
    unsigned cell_rows = font::ql_glyph_rows;
    base::Result<font::QlFont> font;
    unsigned cell_columns = 8;
};

// Decodes the bytes of the file named `path` (the name only tells the
// format); an error when they are no font of their format at all.
base::Result<DecodedFont> decode_font(std::string_view path, std::optional<FileFormat> from,
                                      std::vector<std::uint8_t> bytes, const Placement& placement);

}  // namespace fontformats
