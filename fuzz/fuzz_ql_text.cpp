// Any bytes as a text for the preview, twice over. As UTF-8 mapped to the
// QL's character set: every refusal is explained, and an accepted text
// written back from its codes maps to the same codes. As commands to the QL
// screen (CURSOR, CSIZE and PRINT of the other bytes): whatever is printed
// at whatever size, the cursor's cell stays inside the window.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "font/ql_font.h"
#include "fontformats/ql_charset.h"
#include "qlscreen/ql_screen.h"
#include "qlscreen/ql_text.h"
#include "text/utf8.h"

namespace {

void check_mapping(std::string_view text) {
    const auto mapped = qlscreen::ql_codes_of_utf8(text);
    if (!mapped) return;
    std::string back;
    for (const std::uint8_t code : *mapped) {
        const auto character = fontformats::unicode_of_ql(code);
        if (code != 10 && !character) std::abort();
        back += code == 10 ? std::string("\n") : platform::utf8_of(*character);
    }
    const auto again = qlscreen::ql_codes_of_utf8(back);
    if (!again || *again != *mapped) std::abort();
}

void check_screen(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    qlscreen::QlScreen screen(data[0] & 1 ? qlscreen::ScreenMode::mode8
                                          : qlscreen::ScreenMode::mode4);
    font::QlFont font;
    font.first_code = 32;
    for (unsigned code = 32; code < 128; ++code)
        font.glyphs.push_back({0xFF, static_cast<std::uint8_t>(code), 0x81, 0, 0, 0, 0, 0, 0x0F});
    screen.use_fonts(font, font);
    for (std::size_t i = 1; i < size; ++i) {
        const std::uint8_t byte = data[i];
        if (byte == 0xFE && i + 2 < size) {
            screen.set_cursor({.row = data[i + 2], .col = data[i + 1] * 2});
            i += 2;
        } else if (byte == 0xFD && i + 1 < size) {
            ++i;
            screen.set_char_size({data[i] & 3, (data[i] >> 2) & 1});
        } else {
            screen.print_code(byte);
        }
        const auto at = screen.cursor();
        if (at.col < 0 || at.col > qlscreen::screen_width || at.row < 0 ||
            at.row + screen.cell_height() > qlscreen::screen_height)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_mapping(std::string_view(reinterpret_cast<const char*>(data), size));
    check_screen(data, size);
    return 0;
}
