// Test support: reads the headless surface's pixels back into character
// cells, so screen tests check what a user would see rather than what the
// code asked to draw.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "testing/headless_session.h"

namespace platform {
struct Surface;
}

namespace testing_support {

// One character cell as the pixels show it.
struct Cell {
    std::uint8_t ch = 0;  // the code page 437 glyph that matches (a blank for a plain cell)
    std::uint8_t foreground = 0;
    std::uint8_t background = 0;
    bool underline = false;  // pixel row 14 solid in the foreground over the glyph
    bool matched = true;     // false when no glyph matches the pixels
    bool operator==(const Cell&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Cell& cell);

// The cell at a page position (page row 0-24 is cell row 3-27).
Cell read_cell(int page_row, int column);
// The characters of `length` cells from a page position, as code page 437;
// a cell that no glyph matches reads as byte 0 (as U+FFFD in the UTF-8 forms).
std::string read_text(int page_row, int column, int length);
// The same as UTF-8, for readable assertions.
std::string read_text_utf8(int page_row, int column, int length);
// A whole page row as UTF-8 with trailing blanks removed.
std::string read_row_utf8(int page_row);

// The columns of the cells from a page position of `screen` (a screenshot,
// a window's picture) whose pixels are not exactly the glyphs of the code
// page 437 text in the colours, as "column column "; empty when all are.
std::string cells_differing(const platform::Surface& screen, int page_row, int column,
                            std::string_view cp437_text, std::uint8_t foreground,
                            std::uint8_t background);

}  // namespace testing_support
