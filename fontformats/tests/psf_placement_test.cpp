// PSF glyphs placed at QL codes through a Unicode table: the private use
// characters U+E000 + code count only in a table laid out as the font
// tool writes it, never in another font's own private use glyphs.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "fontformats/psf.h"
#include "fontformats/ql_charset.h"
#include "psf/psf_font.h"

namespace {

using font::glyph_of;
using fontformats::psf_to_ql;

// A font of 256 one-row glyphs 8 x 9, glyph g's top row g (0 for glyph 0,
// so a blank cell is told from a placed glyph by the second row).
psf::PsfFont numbered_font() {
    psf::PsfFont font;
    font.has_unicode_table = true;
    for (unsigned g = 0; g < 256; ++g)
        font.glyphs.push_back({static_cast<std::uint8_t>(g), 0xFF, 0, 0, 0, 0, 0, 0, 0});
    font.unicode.assign(256, {});
    return font;
}

const fontformats::Placement by_unicode{.unicode = true, .crop = false, .offset = 0, .rows = std::nullopt};

// The glyph number a QL code took, or -1 for none.
int glyph_at(const font::QlFont& font, unsigned code) {
    const auto glyph = glyph_of(font, code);
    return glyph && (*glyph)[1] == 0xFF ? (*glyph)[0] : -1;
}

TEST(PsfPlacement, PrivateUseCountsOnlyInTheToolsOwnLayout) {
    // The tool's layout: every code listed at its own glyph.
    psf::PsfFont own = numbered_font();
    for (unsigned code = 0; code < 256; ++code)
        own.unicode[code] = {fontformats::unicode_name_of_ql(code)};
    // Third-party fonts: their own private use glyphs, at other glyphs or
    // at the own glyph of only some codes, beside an 'A' at glyph 200.
    psf::PsfFont elsewhere = numbered_font(), some = numbered_font();
    for (unsigned n = 0; n < 0x6F; ++n) elsewhere.unicode[100 + n] = {0xE000 + n};
    for (unsigned n = 0; n < 32; ++n) some.unicode[n] = {0xE000 + n};
    elsewhere.unicode[200] = some.unicode[200] = {U'A'};

    const auto from_own = psf_to_ql(own, by_unicode);
    ASSERT_TRUE(from_own) << from_own.error().message;
    for (const unsigned code : {0u, 0x1Fu, 0x41u, 0x60u, 0xB5u, 0xC0u, 0xFFu})
        EXPECT_EQ(glyph_at(*from_own, code), static_cast<int>(code)) << code;
    for (const psf::PsfFont* font : {&elsewhere, &some}) {
        const auto placed = psf_to_ql(*font, by_unicode);
        ASSERT_TRUE(placed) << placed.error().message;
        EXPECT_EQ(placed->first_code, 0x41);
        EXPECT_EQ(placed->glyphs.size(), 1u);
        EXPECT_EQ(glyph_at(*placed, 0x41), 200);
    }
}

}  // namespace
