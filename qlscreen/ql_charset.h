// The QL's character set against Unicode, as the QL's manuals give it:
// ASCII 32-126 except 0x60, which is the pound sign; 0x7F the copyright
// sign; 0x80-0xBF accented letters, Greek letters and symbols (0xB5 has no
// Unicode character). The other codes have no character of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qlscreen {

// The Unicode character of a QL code; nullopt for a code without one.
std::optional<char32_t> unicode_of_ql_code(std::uint8_t code);

// The QL code of a Unicode character (both of the two characters that
// share 0xB0 and 0xB2); nullopt when the QL set lacks it.
std::optional<std::uint8_t> ql_code_of(char32_t character);

// A UTF-8 text as the codes a QL PRINT is given: every character mapped
// through the QL set, a line end (LF, or CR LF) as code 10.
struct QlText {
    std::vector<std::uint8_t> codes;
    std::string error;  // empty, or what is wrong for a one-line message
};
QlText ql_codes_of_utf8(std::string_view utf8);

// The character in UTF-8.
std::string utf8_of(char32_t character);

// The character as UTF-8 and its code point, for messages: "é" (U+00E9).
std::string describe_character(char32_t character);

}  // namespace qlscreen
