// PC Screen Fonts (read by psf/psf_font.h) as QL fonts: the glyphs placed
// in the QL's 8 x 9 cells (the font tool's writer is
// fontwriters/psf_writer.h).
#pragma once

#include <optional>
#include <utility>

#include "base/result.h"
#include "font/ql_font.h"
#include "fontformats/placement.h"
#include "psf/psf_font.h"

namespace fontformats {

// How PSF glyphs become QL characters: glyphs of up to 9 rows are placed
// `offset` rows down, taller ones keep the rows `rows` (at most 9); with
// `unicode`, each QL code takes the glyph its Unicode character is listed
// under, otherwise glyph n is code n.
base::Result<font::QlFont> psf_to_ql(const psf::PsfFont& psf, const Placement& placement);

}  // namespace fontformats
