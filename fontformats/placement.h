// How the glyphs of another format become QL characters, for every format
// read: PSF and BDF glyphs alike are placed by one set of choices.
#pragma once

#include <optional>
#include <utility>

#include "base/result.h"

namespace fontformats {

struct Placement {
    // Codes are Unicode characters, mapped to the QL's character set (and
    // U+E000 + code in a font that declares it); only for a Unicode font.
    bool unicode = false;
    // Cut ink outside the cell instead of refusing the glyph (BDF glyphs
    // only: a PSF glyph fills its cell).
    bool crop = false;
    unsigned offset = 0;  // rows moved down (glyphs lower than 9 rows)
    // The rows of the font's cell kept, at most 9 (for BDF, 0 is the row
    // `ascent` above the baseline); by default the 9 from row 0 less the
    // offset.
    std::optional<std::pair<unsigned, unsigned>> rows;
};

// Whether `rows` rows moved down `offset` stay within the QL's 9; the error
// says they pass them.
base::Result<void> rows_fit_cell(unsigned rows, unsigned offset);

}  // namespace fontformats
