// Any bytes as the font FreeType's BDF reading produces (glyph encodings,
// boxes, bitmaps, ascent, character set, the private use property), placed
// in QL cells with every option. FreeType itself is not instrumented; this
// reaches what the tool does with its result. The placement never crashes
// and explains each refusal; cropping changes only what would be refused;
// without cropping every pixel of ink lands in its cell, and glyph n is
// code n; a QL font placed comes back unchanged from the BDF written for it.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "font/ql_font.h"
#include "fontformats/bdf.h"
#include "fontwriters/bdf_writer.h"

namespace {

using fontformats::BdfFont;
using fontformats::BdfGlyph;
using fontformats::Placement;

void require(bool condition) {
    if (!condition) std::abort();
}

// An encoding from the ranges that mean something: the QL's codes, the
// Unicode characters of its set, the private use characters, anything.
unsigned long encoding_of(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return input.ConsumeIntegralInRange<unsigned long>(0, 255);
        case 1:
            return input.ConsumeIntegralInRange<unsigned long>(0, 0x2FFF);
        case 2:
            return input.ConsumeIntegralInRange<unsigned long>(0xE000, 0xE0FF);
        default:
            return input.ConsumeIntegral<std::uint32_t>();
    }
}

// A glyph as the reader makes one: rows of (width + 7) / 8 bytes.
BdfGlyph glyph_of(FuzzedDataProvider& input) {
    BdfGlyph glyph;
    glyph.encoding = encoding_of(input);
    glyph.left = input.ConsumeIntegralInRange(-12, 12);
    glyph.top = input.ConsumeIntegralInRange(-12, 16);
    glyph.width = input.ConsumeIntegralInRange(0u, 20u);
    glyph.rows = input.ConsumeIntegralInRange(0u, 20u);
    glyph.pitch = (glyph.width + 7) / 8;
    glyph.bits = input.ConsumeBytes<std::uint8_t>(std::size_t{glyph.rows} * glyph.pitch);
    glyph.bits.resize(std::size_t{glyph.rows} * glyph.pitch, 0);
    return glyph;
}

BdfFont font_of(FuzzedDataProvider& input) {
    static const std::array<const char*, 5> charsets = {"", "ISO10646-1", "ISO8859-1", "ISO8859-5",
                                                        "KOI8-R"};
    BdfFont bdf;
    bdf.name = input.ConsumeRandomLengthString(16);
    bdf.ascent = input.ConsumeIntegralInRange(-4, 20);
    bdf.descent = input.ConsumeIntegralInRange(-4, 12);
    const std::size_t charset = input.ConsumeIntegralInRange<std::size_t>(0, charsets.size() - 1);
    bdf.charset = charsets[charset];
    bdf.unicode_registry = charset == 1 || charset == 2;
    bdf.ql_private_use = input.ConsumeBool();
    const auto count = input.ConsumeIntegralInRange(0, 300);
    for (int g = 0; g < count && input.remaining_bytes() > 0; ++g)
        bdf.glyphs.push_back(glyph_of(input));
    // The reader gives the glyphs in the order of their encodings.
    std::stable_sort(bdf.glyphs.begin(), bdf.glyphs.end(),
                     [](const BdfGlyph& a, const BdfGlyph& b) { return a.encoding < b.encoding; });
    return bdf;
}

unsigned ink_of(const BdfGlyph& glyph) {
    unsigned ink = 0;
    for (std::size_t r = 0; r < glyph.rows; ++r)
        for (unsigned c = 0; c < glyph.width; ++c)
            ink += (glyph.bits[r * glyph.pitch + c / 8] >> (7 - c % 8)) & 1u;
    return ink;
}

unsigned ink_of(const font::QlGlyph& cell) {
    unsigned ink = 0;
    for (const std::uint8_t row : cell) ink += static_cast<unsigned>(std::popcount(row));
    return ink;
}

// Without cropping and without rows chosen (whatever the offset), glyph n
// is code n and keeps all its ink; codes without a glyph are blank.
void check_codes(const BdfFont& bdf, const font::QlFont& placed) {
    for (unsigned code = 0; code < 256; ++code) {
        const auto cell = font::glyph_of(placed, code);
        const auto glyph = std::find_if(bdf.glyphs.begin(), bdf.glyphs.end(),
                                        [code](const BdfGlyph& g) { return g.encoding == code; });
        if (glyph == bdf.glyphs.end()) {
            require(!cell || ink_of(*cell) == 0);
        } else {
            require(cell && ink_of(*cell) == ink_of(*glyph));
        }
    }
}

// The BDF the tool writes for the font reads back as the same font.
void check_round_trip(const font::QlFont& placed, bool unicode) {
    const std::string text = fontwriters::bdf_text(placed, {.unicode = unicode});
    const auto again = fontformats::parse_bdf(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    require(static_cast<bool>(again));
    const auto back = fontformats::bdf_to_ql(*again, {.unicode = unicode});
    require(back && font::ql_font_bytes(*back) == font::ql_font_bytes(placed));
}

void check_placement(const BdfFont& bdf, Placement placement) {
    placement.crop = false;
    const auto placed = fontformats::bdf_to_ql(bdf, placement);
    placement.crop = true;
    const auto cropped = fontformats::bdf_to_ql(bdf, placement);
    require(placed || !placed.error().message.empty());
    require(cropped || !cropped.error().message.empty());
    // Cropping cuts ink instead of refusing a glyph: it accepts what the
    // plain placement accepts, and places it the same.
    if (placed) require(cropped && *cropped == *placed);
    if (!cropped) return;
    require(!cropped->glyphs.empty() && cropped->glyphs.size() <= 256);
    if (placed && !placement.unicode && !placement.rows) check_codes(bdf, *placed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const unsigned offset = input.ConsumeIntegralInRange(0u, 8u);
    const unsigned first_row = input.ConsumeIntegralInRange(0u, 20u);
    const unsigned last_row = first_row + input.ConsumeIntegralInRange(0u, 9u);
    const bool unicode_back = input.ConsumeBool();
    const BdfFont bdf = font_of(input);
    // FreeType reading the text back is the slow part: once an input.
    if (const auto cropped = fontformats::bdf_to_ql(bdf, {.unicode = unicode_back, .crop = true}))
        check_round_trip(*cropped, unicode_back);
    for (const bool unicode : {false, true}) {
        check_placement(bdf, {.unicode = unicode});
        check_placement(bdf, {.unicode = unicode, .offset = offset});
        check_placement(
            bdf, {.unicode = unicode, .offset = offset, .rows = std::pair{first_row, last_row}});
    }
    return 0;
}
