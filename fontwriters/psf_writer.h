// QL fonts written as PC Screen Font files, which psf/psf_font.h reads.
#pragma once

#include <cstdint>
#include <vector>

#include "font/ql_font.h"

namespace fontwriters {

struct PsfWriting {
    unsigned version = 2;
    unsigned height = 9;         // cell height, 9 to 32; the QL rows are centred in it
    bool unicode_table = false;  // list each glyph's Unicode character (.psfu)
};
// The PSF file of the 256 codes (codes the font does not hold are blank).
std::vector<std::uint8_t> psf_bytes(const font::QlFont& font, const PsfWriting& writing);

}  // namespace fontwriters
