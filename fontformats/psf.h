// QL fonts as PC Screen Fonts (read by psf/psf_font.h): the glyphs placed
// in the QL's 8 x 9 cells, and the 256 codes written as a PSF file.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/result.h"
#include "font/ql_font.h"
#include "psf/psf_font.h"

namespace fontformats {

// How PSF glyphs become QL characters: glyphs of up to 9 rows are placed
// `offset` rows down, taller ones keep the rows `rows` (at most 9); with
// `unicode`, each QL code takes the glyph its Unicode character is listed
// under, otherwise glyph n is code n.
struct PsfPlacement {
    unsigned offset = 0;
    std::optional<std::pair<unsigned, unsigned>> rows;
    bool unicode = false;
};
base::Result<font::QlFont> psf_to_ql(const psf::PsfFont& psf, const PsfPlacement& placement);

struct PsfWriting {
    unsigned version = 2;
    unsigned height = 9;         // cell height, 9 to 32; the QL rows are centred in it
    bool unicode_table = false;  // list each glyph's Unicode character (.psfu)
};
// The PSF file of the 256 codes (codes the font does not hold are blank).
std::vector<std::uint8_t> psf_bytes(const font::QlFont& font, const PsfWriting& writing);

}  // namespace fontformats
