/*
 * Turns a UTF-8 text into QL codes one character at a time and words the errors. The decoder moves
 * the position past each character, line ends are settled before the character set is asked, and
 * the first failure ends the walk with an error in place of the codes.
 */
#include "qlscreen/ql_text.h"

#include <cstdio>
#include <optional>

#include "fontformats/ql_charset.h"
#include "text/utf8.h"

namespace qlscreen {

base::Result<std::vector<std::uint8_t>> ql_codes_of_utf8(std::string_view utf8) {
    std::vector<std::uint8_t> codes;
    std::size_t at = 0;
    while (at < utf8.size()) {
        // next_utf8 moves at, so the error needs the old position: "ab\xC3" is reported at byte 2.
        const std::size_t start = at;
        const auto character = platform::next_utf8(utf8, at);
        if (!character) {
            char offset[32];
            std::snprintf(offset, sizeof offset, "%zu", start);
            return base::error(std::string("the text is not valid UTF-8 at byte ") + offset);
        }
        // at is already past the CR here, so the next byte tells CR LF from a lone CR, which goes
        // on to the character set.
        if (*character == '\n' || (*character == '\r' && utf8.substr(at, 1) == "\n")) {
            if (*character == '\r') ++at;
            codes.push_back(10);
            continue;
        }
        const auto code = fontformats::ql_of_unicode(*character);
        if (!code)
            return base::error("character " + describe_character(*character) +
                               " is not in the QL character set");
        codes.push_back(*code);
    }
    return codes;
}

std::string describe_character(char32_t character) {
    char code_point[16];
    std::snprintf(code_point, sizeof code_point, "U+%04X", static_cast<unsigned>(character));
    // A control character is named by its code point alone, so that the
    // message stays on one line.
    if (character < 0x20 || (character >= 0x7F && character < 0xA0)) return code_point;
    return "\"" + platform::utf8_of(character) + "\" (" + code_point + ")";
}

}  // namespace qlscreen
