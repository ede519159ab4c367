#include "font/range_save.h"

#include <vector>

namespace font {

namespace {

// How far `code` lies past the range's first code, going round past 255.
unsigned offset_in(const FontOrigin& origin, unsigned code) {
    return (code - origin.first_code) & 0xFFu;
}

bool inked(const QlFont& font, unsigned code) {
    const auto glyph = glyph_of(font, code);
    return glyph && *glyph != QlGlyph{};
}

}  // namespace

bool is_partial_ql(const FontOrigin& origin) {
    return origin.format == SourceFormat::ql && origin.count < ql_code_count;
}

bool has_ink_outside(const QlFont& font, const FontOrigin& origin) {
    for (unsigned code = 0; code < ql_code_count; ++code)
        if (offset_in(origin, code) >= origin.count && inked(font, code)) return true;
    return false;
}

FontOrigin widened_origin(const QlFont& font, const FontOrigin& origin) {
    // The codes to hold, as offsets from the first code in rising order:
    // the range itself, 0 to count - 1, then every inked code past it. The
    // smallest range round the circle leaves out the largest gap between
    // two neighbours; the gap from the last back round to the first code
    // is tried first, so that a tie keeps the first code.
    std::vector<unsigned> held;
    for (unsigned offset = 0; offset < ql_code_count; ++offset)
        if (offset < origin.count || inked(font, (origin.first_code + offset) & 0xFFu))
            held.push_back(offset);
    unsigned best_gap = ql_code_count - 1 - held.back();
    unsigned start = 0;  // the offset of the new first code
    unsigned end = held.back();
    for (std::size_t i = 1; i < held.size(); ++i) {
        const unsigned gap = held[i] - held[i - 1] - 1;
        if (gap > best_gap) {
            best_gap = gap;
            start = held[i];
            end = held[i - 1];
        }
    }
    FontOrigin widened = origin;
    widened.first_code = static_cast<std::uint8_t>((origin.first_code + start) & 0xFFu);
    widened.count = ((end - start) & 0xFFu) + 1;
    return widened;
}

QlFont font_in_origin_range(const QlFont& font, const FontOrigin& origin) {
    return font_with_range(font, origin.first_code, (origin.first_code + origin.count - 1) & 0xFFu);
}

}  // namespace font
