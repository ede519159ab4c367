// Vertical menus: option texts one per row, all visible, one highlighted;
// Up and Down move with wrap-around, a hot key chooses its item, Enter the
// current one. A column with more items than rows runs as a scrolling list.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "menus/option_list.h"

namespace menus {

// Builds a column of the texts in rows first_row..last_row, columns
// first_col..last_col, runs it from `start` with the prompt "Elige una de
// las opciones" and returns the chosen item, 0 for Esc or when the list
// cannot be built.
std::int32_t vertical_menu(std::uint8_t first_row, std::uint8_t first_col, std::uint8_t last_row,
                           std::uint8_t last_col, std::span<const std::string_view> texts,
                           std::int32_t start);

// Runs a column list with count <= height from `start` (1..count). Returns
// the item or 0 for Esc; the menu stays drawn.
std::int32_t run_column(const OptionList& list, std::int32_t start, std::string_view prompt);

// Fills the list area with paper and draws items 1..count on its rows.
void draw_column(const OptionList& list, std::int32_t current, Highlight highlight);

}  // namespace menus
