// Any bytes as a QL font of any range: the reader must never crash, must
// explain every refusal, and what it accepts must be written back as the
// very bytes it read.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "font/ql_font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto font = font::parse_ql_font(bytes);
    if (!font) {
        if (font.error().message.empty()) std::abort();
        return 0;
    }
    const auto written = font::ql_font_bytes(*font);
    if (!std::equal(written.begin(), written.end(), bytes.begin(), bytes.end())) std::abort();
    return 0;
}
