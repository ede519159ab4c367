// What a QL user must know about a font before using it with CHAR_USE: what
// the QL will not show of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "font/ql_font.h"

namespace qlscreen {

struct CodeRange {
    unsigned first = 0;
    unsigned last = 0;
    friend bool operator==(const CodeRange&, const CodeRange&) = default;
};

struct FontCheck {
    // Characters with pixels in columns 6 and 7, which the QL never draws at
    // CSIZE widths 0 and 2 (0 is the default), in the font's order.
    std::vector<std::uint8_t> right_column_codes;
    // A drawn glyph on code 10, which PRINT takes as a newline and never
    // shows.
    bool code_10_drawn = false;
    // Codes the font does not hold (10 left out), from 0 up: the QL draws
    // them from the second font of CHAR_USE, or as that font's first
    // character when it lacks them too. A range past 255 holds the codes
    // from its first to 255 and from 0 on.
    std::vector<CodeRange> missing_codes;
};

FontCheck check_font(const font::QlFont& font);

// "0-9, 11-31, 128-255".
std::string describe_ranges(const std::vector<CodeRange>& ranges);

}  // namespace qlscreen
