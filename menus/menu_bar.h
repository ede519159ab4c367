// The horizontal menu bar, and the pieces every list runner shares: the
// drawing of one item with its underlined hot-key letter, and the key reader
// that sorts each key into accept, cancel or another accepted key.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "console/keyboard.h"
#include "menus/option_list.h"

namespace menus {

enum class KeyClass : std::uint8_t { cancel = 0, accept = 1, other = 2 };

// Builds a bar of the texts on `row`, columns first_col..last_col, runs it
// from item `start` with the prompt "Elige una de las opciones" and returns
// the chosen item, 0 for Esc or when the bar cannot be built.
std::int32_t menu_bar(std::uint8_t row, std::uint8_t first_col, std::uint8_t last_col,
                      std::span<const std::string_view> texts, std::int32_t start);

// Runs a bar list from `start` (1..count): Left/Right move with wrap-around,
// a hot key chooses its item, Enter the current one. Returns the item or 0
// for Esc; the bar stays drawn.
std::int32_t run_bar(const OptionList& list, std::int32_t start, std::string_view prompt);

// Fills the list area with paper and draws every item, `current` highlighted
// when asked.
void draw_bar(const OptionList& list, std::int32_t current, Highlight highlight);

// One item's display text at (row, col), at most `width` characters, in the
// normal or highlight colours, with its hot-key letter apart.
void draw_item(const OptionList& list, std::int32_t item, int row, int col, std::string_view text);
void draw_item_highlighted(const OptionList& list, std::int32_t item, int row, int col,
                           std::string_view text);

// One character underlined in `colour` at (row, col), on the current background.
void draw_hot_letter(int row, int col, std::uint8_t letter, std::uint8_t colour);

// Reads keys until one is Enter or an accept key (accept), Esc or a cancel
// key (cancel) or in `accepted` (other); every other key beeps.
KeyClass read_list_key(const OptionList& list, console::KeyList accepted);

// Reads list keys while the item `current` is shown: returns the item for an
// accept key when it is enabled (an accept on a disabled item beeps and
// reading goes on), 0 for a cancel key, and nothing for another accepted
// key, which the caller finds in console::last_key.
std::optional<std::int32_t> read_choice_or_move(const OptionList& list, console::KeyList accepted,
                                                std::int32_t current);

// A hot key moves `current` onto its item (the lowest whose letter matches)
// and returns true when that item is enabled and so chosen; on a disabled
// item it sounds the rejection tone. A key that reaches no item changes nothing.
bool move_to_hot_item(const OptionList& list, console::KeyCode key, std::int32_t& current);

}  // namespace menus
