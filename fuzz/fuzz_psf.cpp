// Any bytes as a PSF font, plain or gzip-compressed: the reader must never
// crash and must explain every refusal; a font it accepts is placed in QL
// cells with placements taken from the input, and a QL font it yields
// survives being written as PSF and read again.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "fontformats/psf.h"
#include "fontwriters/psf_writer.h"
#include "psf/gzip_data.h"
#include "psf/psf_font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    std::vector<std::uint8_t> plain;
    if (psf::is_gzip(bytes)) {
        auto unzipped = psf::gunzip(bytes, 1u << 20);
        if (!unzipped) {
            if (unzipped.error().message.empty()) std::abort();
            return 0;
        }
        plain = std::move(*unzipped);
        bytes = plain;
    }
    const auto font_file = psf::parse_psf(bytes);
    if (!font_file) {
        if (font_file.error().message.empty()) std::abort();
        return 0;
    }
    const std::uint8_t choice = size > 4 ? data[size - 1] : 0;
    fontformats::Placement placement;
    placement.offset = choice & 0x03;
    placement.unicode = (choice & 0x04) != 0;
    if (choice & 0x08)
        placement.rows = std::pair{(choice >> 4) & 0x07u, ((choice >> 4) & 0x07u) + 5};
    const auto font = fontformats::psf_to_ql(*font_file, placement);
    if (!font) {
        if (font.error().message.empty()) std::abort();
        return 0;
    }
    const auto written = fontwriters::psf_bytes(*font, {.version = 1u + (choice & 1u)});
    const auto again = psf::parse_psf(written);
    if (!again) std::abort();
    const auto back = fontformats::psf_to_ql(*again, {});
    if (!back) std::abort();
    for (unsigned code = 0; code < 256; ++code)
        if (font::glyph_of(*back, code).value_or(font::QlGlyph{}) !=
            font::glyph_of(*font, code).value_or(font::QlGlyph{}))
            std::abort();
    return 0;
}
