// A light reading of a BDF text before FreeType parses it: the faults whose
// FreeType error says too little (a missing STARTFONT, a glyph left open,
// a BITMAP short of rows), and the claims that would make FreeType allocate
// far more than the file holds (bounding boxes, glyph counts, line lengths).
#pragma once

#include <cstdint>
#include <span>

#include "base/result.h"

namespace fontformats {

// The longest glyph side read; far beyond any cell that could be cropped to
// 8 x 9, it bounds the work a damaged bounding box can ask for.
inline constexpr unsigned largest_bdf_glyph_side = 256;

// What is wrong with the text, or ok when FreeType may read it: the
// reason, after "line N: " where one line shows it.
base::Result<void> scan_bdf(std::span<const std::uint8_t> bytes);

}  // namespace fontformats
