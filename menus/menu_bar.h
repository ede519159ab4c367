// The horizontal menu bar: option texts spread across one row, one
// highlighted; Left and Right move with wrap-around, a hot key chooses its
// item, Enter the current one.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "console/layout.h"
#include "menus/list_runner.h"
#include "menus/option_list.h"

namespace menus {

// Builds a bar of the texts on the one row of `area`, runs it from item
// `start` with the prompt "Elige una de las opciones" and returns the
// chosen item, 0 for Esc.
std::int32_t menu_bar(const base::CellRect& area, std::span<const std::string_view> texts,
                      std::int32_t start);

// Draws the bar of the texts as menu_bar shows it while it waits, item
// `current` highlighted, without waiting: the screen behind a message that
// comes before the bar runs.
void show_menu_bar(const base::CellRect& area, std::span<const std::string_view> texts,
                   std::int32_t current);

// Runs a bar list of option texts from `start` (1..count). Returns the item
// or 0 for Esc; the bar stays drawn.
std::int32_t run_bar(const OptionList& list, std::int32_t start, std::string_view prompt);

// Fills the list area with paper and draws every item, `current` highlighted
// when asked.
void draw_bar(const OptionList& list, std::int32_t current, Highlight highlight);

// The layout of a bar: the items at their columns on the list's first row.
class BarLayout final : public ListLayout {
public:
    explicit BarLayout(const OptionList& list) : list_(list) {}
    std::span<const console::KeyCode> move_keys() const override;
    std::string_view key_help() const override;
    void draw(std::int32_t current) override;
    base::CellPoint place(std::int32_t item) const override;
    bool move(console::KeyCode key, std::int32_t& current) override;
    std::int32_t item_at(base::CellPoint cell) const override;

private:
    const OptionList& list_;
};

// A hot key moves `current` onto its item (the lowest whose letter matches)
// and returns true when that item is enabled and so chosen; on a disabled
// item it sounds the rejection tone. A key that reaches no item changes nothing.
bool move_to_hot_item(const OptionList& list, console::KeyCode key, std::int32_t& current);

// The two keys that step through a bar or a column: one item back and one
// forward, each wrapping around at the ends.
struct StepKeys {
    console::KeyCode back = 0;
    console::KeyCode forward = 0;
};

// A key in a bar or a column: a step key moves `current` one item with
// wrap-around, any other key is taken as a hot key (move_to_hot_item).
// True when a hot key chose an enabled item.
bool step_or_move_to_hot_item(const OptionList& list, console::KeyCode key, StepKeys steps,
                              std::int32_t& current);

}  // namespace menus
