// The lines of a font's C-source text, with no file behind them: the
// editor's save writes them one by one, the font tool joins them. The text
// is the brace-enclosed initialiser of the font's bytes, for programs built
// for the QL with the C68 compiler; the declaration in front is the user's.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace font {

// The lines, without line ends, of the initialiser of a QL font's bytes
// (header, then 9 rows a character): "{ /* Cabecera     */  F, L,", one
// line per character numbered from the header's first code, and "};".
// For the editor's 2306-byte image these are its 258 lines.
std::vector<std::string> font_text_lines(std::span<const std::uint8_t> font_bytes);

}  // namespace font
