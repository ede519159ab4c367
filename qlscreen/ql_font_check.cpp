#include "qlscreen/ql_font_check.h"

#include <algorithm>

namespace qlscreen {

namespace {

constexpr std::uint8_t right_columns = 0x03;  // bits 1 and 0: columns 6 and 7

}  // namespace

FontCheck check_font(const font::QlFont& font) {
    FontCheck check;
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        const auto& glyph = font.glyphs[i];
        const auto code = static_cast<unsigned>(font.first_code + i);
        if (std::any_of(glyph.begin(), glyph.end(), [](auto row) { return row & right_columns; }))
            check.right_column_codes.push_back(static_cast<std::uint8_t>(code));
        if (code == 10)
            check.code_10_drawn =
                std::any_of(glyph.begin(), glyph.end(), [](auto row) { return row != 0; });
    }
    const unsigned end = font.first_code + static_cast<unsigned>(font.glyphs.size());
    for (unsigned code = 0; code < 256; ++code) {
        if (code == 10 || (code >= font.first_code && code < end)) continue;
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
