// BDF glyphs placed in the QL's 8 x 9 cells by their bounding boxes. The
// font's cell runs from the row `ascent` above the baseline (row 0) down;
// the rows kept of it become the QL rows from `offset` down.
#include <string>

#include "fontformats/bdf.h"
#include "fontformats/ql_charset.h"

namespace fontformats {

namespace {

bool ink_at(const BdfGlyph& glyph, unsigned row, unsigned column) {
    return (glyph.bits[row * glyph.pitch + column / 8] & (0x80u >> (column % 8))) != 0;
}

// The QL code of an encoding, or nullopt when it has none. A private use
// character is a QL code only in a font that declares it so.
std::optional<unsigned> ql_code(const BdfFont& bdf, unsigned long encoding, bool unicode) {
    if (!unicode) return encoding <= 255 ? std::optional<unsigned>(encoding) : std::nullopt;
    if (encoding > 0x10FFFF) return std::nullopt;
    const auto character = static_cast<char32_t>(encoding);
    const auto code = bdf.ql_private_use ? ql_of_unicode_name(character) : ql_of_unicode(character);
    if (code) return *code;
    return std::nullopt;
}

// The rows of the font's cell that are kept, first to last, and the QL row
// the first of them becomes.
struct KeptRows {
    int first, last, top;
    bool chosen;  // given with --rows: the others are dropped, as for PSF
};
base::Result<KeptRows> kept_rows(const Placement& placement) {
    const int offset = static_cast<int>(placement.offset);
    if (!placement.rows)
        return KeptRows{-offset, static_cast<int>(font::ql_glyph_rows) - 1 - offset, 0, false};
    const auto [first, last] = *placement.rows;
    if (auto fits = rows_fit_cell(last - first + 1, placement.offset); !fits) return fits.error();
    return KeptRows{static_cast<int>(first), static_cast<int>(last), offset, true};
}

// Draws the glyph's ink into the cell; an error for ink outside the rows
// kept or the 8 columns, unless cropping.
base::Result<void> place_glyph(const BdfFont& bdf, const BdfGlyph& glyph, unsigned code,
                               KeptRows kept, bool crop, font::QlGlyph& cell) {
    for (unsigned r = 0; r < glyph.rows; ++r)
        for (unsigned c = 0; c < glyph.width; ++c) {
            if (!ink_at(glyph, r, c)) continue;
            // The row of the font's cell, 0 at the ascent's top.
            const int font_row = bdf.ascent - glyph.top + static_cast<int>(r);
            const bool row_outside = font_row < kept.first || font_row > kept.last;
            if (row_outside && kept.chosen) continue;
            const int row = font_row - kept.first + kept.top;
            const int column = glyph.left + static_cast<int>(c);
            if (!row_outside && column >= 0 && column < 8) {
                cell[static_cast<std::size_t>(row)] |= static_cast<std::uint8_t>(0x80u >> column);
            } else if (!crop) {
                std::string error = "glyph " + std::to_string(glyph.encoding) + " (code " +
                                    std::to_string(code) +
                                    ") does not fit the 8 x 9 cell: its ink reaches " + "row " +
                                    std::to_string(font_row) + ", column " +
                                    std::to_string(column) + " of the font's cell (--crop cuts it";
                error +=
                    row_outside && bdf.ascent + bdf.descent > static_cast<int>(font::ql_glyph_rows)
                        ? "; the cell is " + std::to_string(bdf.ascent + bdf.descent) +
                              " rows high: --rows FIRST-LAST keeps 9 of them)"
                        : ")";
                return base::error(std::move(error));
            }
        }
    return base::ok();
}

}  // namespace

base::Result<font::QlFont> bdf_to_ql(const BdfFont& bdf, const Placement& placement) {
    // Another character set's codes are other letters: ISO8859-5's 0xE0 is
    // a Cyrillic letter, not the a with grave of Unicode and Latin-1.
    if (placement.unicode && !bdf.unicode_registry)
        return base::error("--unicode needs a Unicode (ISO10646) or Latin-1 (ISO8859-1) font; " +
                           (bdf.charset.empty() ? std::string("this BDF font declares no encoding")
                                                : "this BDF font's encoding is " + bdf.charset));
    const auto kept = kept_rows(placement);
    if (!kept) return kept.error();
    std::vector<std::optional<font::QlGlyph>> by_code(256);
    for (const BdfGlyph& glyph : bdf.glyphs) {
        const auto code = ql_code(bdf, glyph.encoding, placement.unicode);
        // The first glyph of a code wins, as with the QL's two characters
        // that Unicode spells twice.
        if (!code || by_code[*code]) continue;
        font::QlGlyph cell{};
        if (auto placed = place_glyph(bdf, glyph, *code, *kept, placement.crop, cell); !placed)
            return placed.error();
        by_code[*code] = cell;
    }
    unsigned first = 0, last = 255;
    while (first < 255 && !by_code[first]) ++first;
    while (last > first && !by_code[last]) --last;
    if (!by_code[first])
        return base::error(placement.unicode
                               ? "no glyph is encoded as a character of the QL's set"
                               : "no glyph is encoded 0 to 255 (--unicode maps Unicode fonts)");
    font::QlFont font;
    font.first_code = static_cast<std::uint8_t>(first);
    for (unsigned code = first; code <= last; ++code)
        font.glyphs.push_back(by_code[code].value_or(font::QlGlyph{}));
    return font;
}

}  // namespace fontformats
