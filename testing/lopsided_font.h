// Test support: a font to read, save and draw whose bytes show any fault of
// place, for the tests of every layer that handles whole fonts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// The native QL font file of all 256 codes (the font image's layout: first
// code 0, then 255, then nine rows a glyph) whose glyph byte at file offset
// i is i x 37 + seed: neighbouring bytes always differ, so a shifted,
// swapped or missing byte shows, and fonts of two seeds differ everywhere.
std::vector<std::uint8_t> lopsided_font_file(std::uint8_t seed = 0);

// The same bytes as a string, for the file helpers that write strings.
std::string lopsided_font_text(std::uint8_t seed = 0);

}  // namespace testing_support
