// A QL font as the editor's C-source text: the brace-enclosed initialiser
// of the font's bytes, with carriage return + line feed line ends and code
// page 437 comments, byte for byte as the editor saves it; and the same
// text read back.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/result.h"
#include "font/ql_font.h"

namespace font {

// The text of the font's bytes (2 + 9 * count numbers).
std::vector<std::uint8_t> c_text_bytes(const QlFont& font);

// The font whose bytes a C text's initialiser lists: the numbers between
// the first '{' and its '}', with or without a declaration in front; a
// missing comma, a stray token, a number above 255 or a count that does
// not agree with the header is an error naming the line.
base::Result<QlFont> parse_c_text(std::span<const std::uint8_t> text);

}  // namespace font
