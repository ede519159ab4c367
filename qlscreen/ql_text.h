// Texts for a QL PRINT: a UTF-8 text turned into the codes of the QL's
// character set (fontformats/ql_charset.h), and characters shown in
// messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace qlscreen {

// A UTF-8 text as the codes a QL PRINT is given: every character mapped
// through the QL set, a line end (LF, or CR LF) as code 10; an error for a
// malformed text or a character the QL's set lacks.
base::Result<std::vector<std::uint8_t>> ql_codes_of_utf8(std::string_view utf8);

// The character as UTF-8 and its code point, for messages: "é" (U+00E9).
std::string describe_character(char32_t character);

}  // namespace qlscreen
