// The range a font read from a partial QL file is saved back in: the
// file's own, or, when codes outside it have been drawn, the smallest range
// that also holds them. Ranges run past 255 on to 0 as the QL's do.
#pragma once

#include "font/font_origin.h"
#include "font/ql_font.h"

namespace font {

// Whether `origin` is a QL file of fewer than the 256 codes.
bool is_partial_ql(const FontOrigin& origin);
// Whether a code outside the origin's range has ink in `font`.
bool has_ink_outside(const QlFont& font, const FontOrigin& origin);
// The origin with the smallest range, going round past 255, that holds
// its own range and every code with ink in `font`; of two equally small,
// the one that keeps the first code.
FontOrigin widened_origin(const QlFont& font, const FontOrigin& origin);
// The characters of `font` in the origin's range, as its QL file holds them.
QlFont font_in_origin_range(const QlFont& font, const FontOrigin& origin);

}  // namespace font
