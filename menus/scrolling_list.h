// Scrolling lists: a column with more items than rows shows a window of
// them, with a row of up arrows on top while items lie above and a row of
// down arrows at the bottom while items lie below. Up/Down move one item and
// scroll one row once the highlight passes the middle; PgUp/PgDn jump and
// re-centre; the ends do not wrap. Also the run-any-list dispatch.
#pragma once

#include <cstdint>
#include <string_view>

#include "menus/option_list.h"

namespace menus {

// The items shown: always `height` consecutive items, 1 <= first, last <= count.
struct ListWindow {
    std::int32_t first = 1;
    std::int32_t last = 1;
};

inline constexpr std::uint8_t marker_up = 24;
inline constexpr std::uint8_t marker_down = 25;

// Runs any list with the right runner: a bar, a column that fits its area,
// or a scrolling list. Returns the runner's result.
std::int32_t choose_from_list(const OptionList& list, std::int32_t start, std::string_view prompt);

// Runs a column list with count > height from `start` (1..count). Returns
// the item or 0 for Esc; the list stays drawn.
std::int32_t run_scrolling_list(const OptionList& list, std::int32_t start,
                                std::string_view prompt);

// The window that puts `current` in the middle as far as the ends allow.
ListWindow centre_window(const OptionList& list, std::int32_t current);

// Full redraw of the window centred on `current`.
void draw_scrolling_list(const OptionList& list, std::int32_t current, Highlight highlight);

// Fills one row of the list area with the marker character in marker_ink.
void draw_marker_row(const OptionList& list, int row, std::uint8_t marker);

}  // namespace menus
