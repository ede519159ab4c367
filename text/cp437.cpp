/*
 * Converts whole strings one character at a time; the two UTF-8 readers share a decoding loop and
 * differ in whether an unmappable character ends the conversion or becomes '?'.
 */
#include "text/cp437.h"

namespace platform {

std::optional<std::string> utf8_to_cp437(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto byte = unicode_to_cp437(decode_utf8(utf8, pos));
        // Malformed input ends here too: it decodes to U+FFFD, which the table lacks.
        if (!byte) return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

std::string utf8_for_screen(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto byte = unicode_to_cp437(decode_utf8(utf8, pos));
        // NUL maps to byte 0 but is also shown as '?'.
        out += byte && *byte != 0 ? static_cast<char>(*byte) : '?';
    }
    return out;
}

std::string cp437_to_utf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size() * 2);
    for (const char c : cp437) append_utf8(out, cp437_to_unicode(static_cast<std::uint8_t>(c)));
    return out;
}

}  // namespace platform
