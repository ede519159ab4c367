// The Linux console's PC Screen Font, versions 1 and 2: glyphs of one size
// stored one after the other (each row padded to whole bytes, bit 7 the
// leftmost pixel), and an optional table of the Unicode characters each
// glyph shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/result.h"

namespace psf {

struct PsfFont {
    unsigned version = 2;  // 1 or 2
    unsigned width = 8, height = 9;
    // glyphs[g] holds height rows of (width + 7) / 8 bytes each.
    std::vector<std::vector<std::uint8_t>> glyphs;
    bool has_unicode_table = false;
    // unicode[g]: the single characters glyph g is listed under (sequences
    // of combining characters are left out), each character only under the
    // first glyph that lists it; empty without a table.
    std::vector<std::vector<char32_t>> unicode;
};

// A PSF1 or PSF2 file; an error for a wrong magic number, a header that
// does not agree with itself or with the file's length.
base::Result<PsfFont> parse_psf(std::span<const std::uint8_t> bytes);

// How many of the first `glyphs` glyphs have at least one ink pixel.
std::size_t psf_non_blank_count(const PsfFont& psf, std::size_t glyphs);

}  // namespace psf
