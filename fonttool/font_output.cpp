/*
 * Builds the contents of an output file in memory, without opening anything. The font is first
 * brought to the range to be written, and one writer per format then works from that copy, so a
 * range applies to pictures as well as to font files.
 */
#include "fonttool/font_output.h"

#include "font/c_text.h"
#include "fonttool/font_chart.h"
#include "fontwriters/bdf_writer.h"
#include "fontwriters/psf_writer.h"

namespace fonttool {

using fontformats::FileFormat;

base::Result<std::vector<std::uint8_t>> font_output_bytes(const font::QlFont& font,
                                                          FileFormat format,
                                                          const OutputSettings& settings) {
    // BDF lists the characters a font has, in its own range, wrapped or
    // not; the other formats place them in the table of all 256 codes.
    const auto whole = format == FileFormat::bdf
                           ? std::pair{unsigned{font.first_code}, font::last_code(font)}
                           : std::pair{0u, 255u};
    // A range from the settings overrides the format's own. Without one, a font of codes 32-127
    // goes to BDF as 32-127 and to the other formats as 0-255.
    const auto [first, last] = settings.range.value_or(whole);
    const font::QlFont ranged = font::font_with_range(font, first, last);
    switch (format) {
        case FileFormat::ql:
            return font::ql_font_bytes(ranged);
        case FileFormat::c:
            return font::c_text_bytes(ranged);
        case FileFormat::bdf: {
            const std::string text = fontwriters::bdf_text(
                ranged, {.family = settings.family, .unicode = settings.unicode});
            return std::vector<std::uint8_t>(text.begin(), text.end());
        }
        case FileFormat::psf:
            return fontwriters::psf_bytes(ranged, {.version = settings.psf_version,
                                                   .height = settings.psf_height,
                                                   .unicode_table = settings.psf_unicode_table});
        case FileFormat::png:
            return platform::png_bytes(font_chart(ranged, static_cast<int>(settings.scale)));
        case FileFormat::scr:
            break;
    }
    // Reached for scr, which leaves the switch without bytes; the formats convert offers all
    // return above.
    return base::error("a screen dump is no font: the preview writes it");
}

}  // namespace fonttool
