// Keeps what a page rectangle shows, pixel for pixel, together with the
// display state, so that something drawn over it for a moment (the close
// question on the message line) can be taken away again without a trace.
#pragma once

#include <cstdint>
#include <vector>

#include "console/display.h"
#include "console/layout.h"

namespace console {

struct SavedScreen {
    base::CellRect cells = {0, 0, -1, -1};
    std::vector<std::uint8_t> pixels;  // the rectangle's pixels, row by row; empty without graphics
    DisplayState state;
};

// Saves the inclusive page rectangle (clipped to the screen) and the display state.
SavedScreen save_screen(const base::CellRect& cells);

// Puts the saved pixels back where they were and the display state as it was.
void restore_screen(const SavedScreen& saved);

}  // namespace console
