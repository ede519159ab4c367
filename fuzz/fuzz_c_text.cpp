// Any bytes as a C-source font text: the reader must never crash, must
// explain every refusal, and a font it accepts must come back unchanged
// from the text the editor would write for it.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "font/c_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto font = font::parse_c_text(std::span(data, size));
    if (!font) {
        if (font.error().message.empty()) std::abort();
        return 0;
    }
    const auto text = font::c_text_bytes(*font);
    const auto again = font::parse_c_text(text);
    if (!again || font::ql_font_bytes(*again) != font::ql_font_bytes(*font))
        std::abort();
    return 0;
}
