/*
 * Finds which glyphs of a font lose pixels or stay unseen and which codes it lacks, in one pass
 * over the glyphs and one over the codes, and writes code ranges as text.
 */
#include "qlscreen/ql_font_check.h"

#include <algorithm>

namespace qlscreen {

namespace {

constexpr std::uint8_t right_columns = 0x03;  // bits 1 and 0: columns 6 and 7

}  // namespace

FontCheck check_font(const font::QlFont& font) {
    FontCheck check;
    // The glyphs in the file's order: a range past 255 goes on at code 0.
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        const auto& glyph = font.glyphs[i];
        const unsigned code = font::code_at(font, i);
        // One row with either bit set is enough to list the code.
        if (std::any_of(glyph.begin(), glyph.end(), [](auto row) { return row & right_columns; }))
            check.right_column_codes.push_back(static_cast<std::uint8_t>(code));
        if (code == 10)
            check.code_10_drawn =
                std::any_of(glyph.begin(), glyph.end(), [](auto row) { return row != 0; });
    }
    for (unsigned code = 0; code < font::ql_code_count; ++code) {
        if (code == 10 || font::glyph_index(font, code)) continue;
        // Extends the last range only if this code follows it directly. Since 10 is skipped,
        // missing codes 9 and 11 end up in separate ranges.
        if (!check.missing_codes.empty() && check.missing_codes.back().last + 1 == code)
            check.missing_codes.back().last = code;
        else
            check.missing_codes.push_back({code, code});
    }
    return check;
}

std::string describe_ranges(const std::vector<CodeRange>& ranges) {
    std::string text;
    for (const CodeRange& range : ranges) {
        if (!text.empty()) text += ", ";
        text += std::to_string(range.first);
        if (range.last != range.first) text += "-" + std::to_string(range.last);
    }
    return text;
}

}  // namespace qlscreen
