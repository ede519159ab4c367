// Any bytes as a C-source font text: the reader must never crash, must
// explain every refusal, and a font it accepts must come back unchanged
// from the text the editor would write for it.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "fontformats/c_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto font = fontformats::parse_c_text(std::span(data, size), error);
    if (!font) {
        if (error.empty()) std::abort();
        return 0;
    }
    const auto text = fontformats::c_text_bytes(*font);
    const auto again = fontformats::parse_c_text(text, error);
    if (!again || fontformats::ql_font_bytes(*again) != fontformats::ql_font_bytes(*font))
        std::abort();
    return 0;
}
