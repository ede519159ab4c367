/*
 * Checks that glyph rows, once moved down, still fit a QL character, and words the error when they
 * don't.
 */
#include "fontformats/placement.h"

#include <string>

#include "font/ql_font.h"

namespace fontformats {

base::Result<void> rows_fit_cell(unsigned rows, unsigned offset) {
    if (offset + rows <= font::ql_glyph_rows) return base::ok();
    return base::error(std::to_string(rows) + " rows moved down " + std::to_string(offset) +
                       " pass the 9 rows of a QL character");
}

}  // namespace fontformats
