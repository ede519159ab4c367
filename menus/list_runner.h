// The one loop behind the menu bar, the vertical menu and the scrolling
// list: read a key, take the current item's highlight away, move or choose,
// highlight the item now current. What differs between the three, where
// the items stand and how a key moves among them, is a ListLayout. Beside
// the loop stand the pieces every layout shares: the drawing of one item
// with its underlined hot-key letter and the reading of list keys.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "console/colour.h"
#include "console/keyboard.h"
#include "console/layout.h"
#include "menus/option_list.h"

namespace menus {

// How one kind of list lays out its items on the page and moves among them.
class ListLayout {
public:
    virtual ~ListLayout() = default;
    // The movement keys, accepted besides Enter, Esc and the hot keys.
    virtual std::span<const console::KeyCode> move_keys() const = 0;
    // The second line of the key help: the accept, cancel and movement keys.
    virtual std::string_view key_help() const = 0;
    // Draws the whole list with `current` (1..count) highlighted.
    virtual void draw(std::int32_t current) = 0;
    // The page cell where the shown item's text starts.
    virtual base::CellPoint place(std::int32_t item) const = 0;
    // Acts on a movement key or a hot key while `current` is not highlighted:
    // changes `current` and redraws whatever else the move needs. True when
    // a hot key chose an enabled item.
    virtual bool move(console::KeyCode key, std::int32_t& current) = 0;
    // The item drawn on the page cell, 0 when the cell shows none.
    virtual std::int32_t item_at(base::CellPoint cell) const = 0;
    // The movement key that a click on a cell showing no item stands for
    // (a scrolling list's marker rows), 0 for none.
    virtual console::KeyCode key_at(base::CellPoint) const { return 0; }
};

// Runs the list from `start` (brought inside 1..count) with the prompt and
// the layout's keys on the message line. Returns the item chosen, 0 for Esc;
// the list stays drawn and the message line is cleared. The mouse works as
// the keys: a left click on an item chooses it as its hot key would (after
// it console::last_key is Enter), a click on a cell of key_at is that key,
// and the wheel is Up and Down in the lists that move with them.
std::int32_t run_list(const OptionList& list, ListLayout& layout, std::int32_t start,
                      std::string_view prompt);

// Runs any list with the right layout: a bar, a column that fits its area,
// or a scrolling list. Returns the runner's result.
std::int32_t choose_from_list(const OptionList& list, std::int32_t start, std::string_view prompt);

// One item's display text at `at`, at most the list's width, in the normal
// or highlight colours, with its hot-key letter apart.
void draw_item(const OptionList& list, std::int32_t item, base::CellPoint at,
               std::string_view text);
void draw_item_highlighted(const OptionList& list, std::int32_t item, base::CellPoint at,
                           std::string_view text);

// One character underlined in `colour` at `at`, on the current background.
void draw_hot_letter(base::CellPoint at, std::uint8_t letter, console::Colour colour);

enum class KeyClass : std::uint8_t { cancel = 0, accept = 1, other = 2 };

// Reads keys until one is Enter or an accept key (accept), Esc or a cancel
// key (cancel) or in `accepted` (other); every other key beeps.
KeyClass read_list_key(const OptionList& list, std::span<const console::KeyCode> accepted);

// Reads list keys while the item `current` is shown: returns the item for an
// accept key when it is enabled (an accept on a disabled item beeps and
// reading goes on), 0 for a cancel key, and nothing for another accepted
// key, which the caller finds in console::last_key.
std::optional<std::int32_t> read_choice_or_move(const OptionList& list,
                                                std::span<const console::KeyCode> accepted,
                                                std::int32_t current);

}  // namespace menus
