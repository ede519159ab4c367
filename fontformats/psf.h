// The Linux console's PC Screen Font, versions 1 and 2: glyphs of one size
// stored one after the other (each row padded to whole bytes, bit 7 the
// leftmost pixel), and an optional table of the Unicode characters each
// glyph shows.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "font/ql_font.h"

namespace fontformats {

struct PsfFont {
    unsigned version = 2;  // 1 or 2
    unsigned width = 8, height = 9;
    // glyphs[g] holds height rows of (width + 7) / 8 bytes each.
    std::vector<std::vector<std::uint8_t>> glyphs;
    bool has_unicode_table = false;
    // unicode[g]: the single characters glyph g is listed under (sequences
    // of combining characters are left out); empty without a table.
    std::vector<std::vector<char32_t>> unicode;
};

// A PSF1 or PSF2 file; nullopt with `error` set for a wrong magic number,
// a header that does not agree with itself or with the file's length.
std::optional<PsfFont> parse_psf(std::span<const std::uint8_t> bytes, std::string& error);

// How PSF glyphs become QL characters: glyphs of up to 9 rows are placed
// `offset` rows down, taller ones keep the rows `rows` (at most 9); with
// `unicode`, each QL code takes the glyph its Unicode character is listed
// under, otherwise glyph n is code n.
struct PsfPlacement {
    unsigned offset = 0;
    std::optional<std::pair<unsigned, unsigned>> rows;
    bool unicode = false;
};
std::optional<font::QlFont> psf_to_ql(const PsfFont& psf, const PsfPlacement& placement,
                                std::string& error);

struct PsfWriting {
    unsigned version = 2;
    unsigned height = 9;         // cell height, 9 to 32; the QL rows are centred in it
    bool unicode_table = false;  // list each glyph's Unicode character (.psfu)
};
// The PSF file of the 256 codes (codes the font does not hold are blank).
std::vector<std::uint8_t> psf_bytes(const font::QlFont& font, const PsfWriting& writing);

// How many of the first `glyphs` glyphs have at least one ink pixel.
std::size_t psf_non_blank_count(const PsfFont& psf, std::size_t glyphs);

}  // namespace fontformats
