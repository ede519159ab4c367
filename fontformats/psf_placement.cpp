// PSF glyphs placed in the QL's 8 x 9 cells: the rows kept, the offset
// down, and which glyph each QL code takes.
#include <algorithm>
#include <string>

#include "fontformats/psf.h"
#include "fontformats/ql_charset.h"

namespace fontformats {

namespace {

using psf::PsfFont;

// One row of a glyph of up to 8 pixels as a QL row; the padding bits right
// of a narrower glyph stay clear even when a file sets them.
std::uint8_t row_byte(const PsfFont& psf, const std::vector<std::uint8_t>& glyph, unsigned row) {
    const auto mask = static_cast<std::uint8_t>(0xFF00u >> psf.width);
    return static_cast<std::uint8_t>(glyph[row] & mask);
}

// The first glyph listed under the character, or null.
const std::vector<std::uint8_t>* glyph_listing(const PsfFont& psf, char32_t character) {
    for (std::size_t g = 0; g < psf.glyphs.size(); ++g)
        if (std::find(psf.unicode[g].begin(), psf.unicode[g].end(), character) !=
            psf.unicode[g].end())
            return &psf.glyphs[g];
    return nullptr;
}

// Whether the table is laid out as the font tool writes it: each of the
// QL codes that has no Unicode character listed, at its own glyph, under
// the private use character U+E000 + code. Only such a font has its
// private use characters taken as QL codes; another font's own private use
// glyphs (a logo, line pieces) would land on codes 0-31 and the like.
bool names_ql_codes_by_private_use(const PsfFont& psf) {
    if (psf.unicode.size() < 256) return false;
    for (unsigned code = 0; code < 256; ++code) {
        const auto& listed = psf.unicode[code];
        if (!unicode_of_ql(code) &&
            std::find(listed.begin(), listed.end(), ql_private_use_base + code) == listed.end())
            return false;
    }
    return true;
}

// The glyph each QL code takes: the one at its own position, or the one
// its Unicode character is listed under (the character the code is written
// as before its look-alike, then a private use character where the table
// says so); null where there is none.
std::vector<const std::vector<std::uint8_t>*> glyphs_by_code(const PsfFont& psf, bool unicode) {
    std::vector<const std::vector<std::uint8_t>*> by_code(256, nullptr);
    if (!unicode) {
        for (std::size_t code = 0; code < 256 && code < psf.glyphs.size(); ++code)
            by_code[code] = &psf.glyphs[code];
        return by_code;
    }
    for (const QlCharacter& entry : ql_charset) {
        by_code[entry.code] = glyph_listing(psf, entry.unicode);
        if (!by_code[entry.code] && entry.also != 0)
            by_code[entry.code] = glyph_listing(psf, entry.also);
    }
    if (names_ql_codes_by_private_use(psf))
        for (unsigned code = 0; code < 256; ++code)
            if (!by_code[code]) by_code[code] = glyph_listing(psf, ql_private_use_base + code);
    return by_code;
}

// The glyph rows kept, first and count, checked against the glyphs and
// the cell.
struct KeptRows {
    unsigned first, count;
};
base::Result<KeptRows> kept_rows(const PsfFont& psf, const Placement& placement) {
    KeptRows kept{0, psf.height};
    if (placement.rows) {
        if (placement.rows->second >= psf.height) {
            return base::error("--rows " + std::to_string(placement.rows->first) + "-" +
                               std::to_string(placement.rows->second) + " passes the glyphs' " +
                               std::to_string(psf.height) + " rows (0-" +
                               std::to_string(psf.height - 1) + ")");
        }
        kept = {placement.rows->first, placement.rows->second - placement.rows->first + 1};
    } else if (psf.height > font::ql_glyph_rows) {
        const unsigned middle = (psf.height - 9) / 2;
        return base::error(
            "PSF glyphs are " + std::to_string(psf.height) +
            " rows high; choose the 9 to keep with --rows FIRST-LAST (for example --rows " +
            std::to_string(middle) + "-" + std::to_string(middle + 8) + ")");
    }
    if (auto fits = rows_fit_cell(kept.count, placement.offset); !fits) return fits.error();
    return kept;
}

}  // namespace

base::Result<font::QlFont> psf_to_ql(const PsfFont& psf, const Placement& placement) {
    if (psf.width > 8)
        return base::error("PSF glyphs are " + std::to_string(psf.width) +
                           " pixels wide; a QL character is 8");
    const auto rows = kept_rows(psf, placement);
    if (!rows) return rows.error();
    if (placement.unicode && !psf.has_unicode_table)
        return base::error("the PSF font has no Unicode table for --unicode");
    const auto by_code = glyphs_by_code(psf, placement.unicode);
    // The font holds the codes from the first to the last that has a glyph
    // (a PSF of fewer than 256 glyphs, or a table naming only some).
    unsigned first = 0, last = 255;
    while (first < 255 && !by_code[first]) ++first;
    while (last > first && !by_code[last]) --last;
    if (!by_code[first])
        return base::error("the PSF font's Unicode table names none of the QL's characters");
    font::QlFont font;
    font.first_code = static_cast<std::uint8_t>(first);
    font.glyphs.resize(last - first + 1);
    for (unsigned code = first; code <= last; ++code) {
        if (!by_code[code]) continue;
        for (unsigned r = 0; r < rows->count; ++r)
            font.glyphs[code - first][placement.offset + r] =
                row_byte(psf, *by_code[code], rows->first + r);
    }
    return font;
}

}  // namespace fontformats
