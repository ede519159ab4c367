// Any bytes as a BDF font: FreeType's driver and the placement in QL cells
// must never crash, every refusal is explained, and a QL font the reader
// yields comes back unchanged from the BDF the tool writes for it.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>

#include "fontformats/bdf.h"
#include "fontwriters/bdf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bdf = fontformats::parse_bdf(std::span(data, size));
    if (!bdf) {
        if (bdf.error().message.empty()) std::abort();
        return 0;
    }
    const std::uint8_t choice = size > 0 ? data[size - 1] : 0;
    fontformats::Placement placement{
        .unicode = (choice & 1) != 0, .crop = (choice & 2) != 0, .offset = (choice >> 2) & 3u};
    if (choice & 0x10) placement.rows = std::pair{(choice >> 5) & 3u, ((choice >> 5) & 3u) + 8};
    const auto font = fontformats::bdf_to_ql(*bdf, placement);
    if (!font) {
        if (font.error().message.empty()) std::abort();
        return 0;
    }
    const std::string text = fontwriters::bdf_text(*font, {.unicode = placement.unicode});
    const auto again = fontformats::parse_bdf(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!again) std::abort();
    const auto back = fontformats::bdf_to_ql(*again, {.unicode = placement.unicode});
    if (!back || font::ql_font_bytes(*back) != font::ql_font_bytes(*font)) std::abort();
    return 0;
}
