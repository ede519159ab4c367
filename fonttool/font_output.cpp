#include "fonttool/font_output.h"

#include "fontformats/c_text.h"

namespace fonttool {

using fontformats::FileFormat;

std::vector<std::uint8_t> font_output_bytes(const fontformats::QlFont& font, FileFormat format,
                                            const OutputSettings& settings) {
    const auto [first, last] = settings.range.value_or(std::pair{0u, 255u});
    const fontformats::QlFont ranged = fontformats::font_with_range(font, first, last);
    switch (format) {
        case FileFormat::ql:
            return fontformats::ql_font_bytes(ranged);
        case FileFormat::c:
            return fontformats::c_text_bytes(ranged);
        default:
            return {};
    }
}

}  // namespace fonttool
