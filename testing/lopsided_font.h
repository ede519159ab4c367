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

// A glyph of `code` that no other code shares and that no flip or mirror
// turns into another code's glyph: rows FF 80 c 80 (c XOR FF) 80 bitrev(c)
// 80 F0, so that a glyph taken from the wrong code shows.
font::QlGlyph lopsided_glyph(unsigned code);
// The font of the codes first to last (on past 255 to 0 when last is
// below first), each glyph lopsided_glyph of its code.
font::QlFont lopsided_font(unsigned first, unsigned last);

// A font's native file (its own range) as the string the file helpers write.
std::string font_file_text(const font::QlFont& font);

// Its native file, as bytes and as the string the file helpers write.
std::vector<std::uint8_t> lopsided_font_file(std::uint8_t seed = 0);
std::string lopsided_font_text(std::uint8_t seed = 0);

}  // namespace testing_support
