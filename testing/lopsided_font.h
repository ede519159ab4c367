// Test support: a font to read, save and draw whose bytes show any fault of
// place, for the tests of every layer that handles whole fonts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "font/ql_font.h"

namespace testing_support {

// The QL font of all 256 codes whose native file (first code 0, then 255,
// then nine rows a glyph) holds i x 37 + seed at every glyph byte offset i:
// neighbouring bytes always differ, so a shifted, swapped or missing byte
// shows, and fonts of two seeds differ everywhere.
font::QlFont lopsided_font(std::uint8_t seed = 0);

// Its native file, as bytes and as the string the file helpers write.
std::vector<std::uint8_t> lopsided_font_file(std::uint8_t seed = 0);
std::string lopsided_font_text(std::uint8_t seed = 0);

}  // namespace testing_support
