// The drawing of the QL strip on the screen surface, in cell rows 0-2: the
// sample as the QL draws it, the edited glyph's columns, and the texts. The
// display cursor and colours are left as they were.
#pragma once

#include "qlstrip/strip_view.h"

namespace qlstrip {

// Draws the whole strip, or only what differs from `shown` when that is
// what the strip shows now.
void draw_strip(const StripView& view, const StripView* shown = nullptr);

// The text of the range: "códigos 32-127" (code page 437).
std::string range_text(const font::FontOrigin& origin);
// The text of the settings: "CSIZE 0,0" and "MODE 4".
std::string csize_text(qlscreen::CharSize size);
std::string mode_text(qlscreen::ScreenMode mode);

}  // namespace qlstrip
