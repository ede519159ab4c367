// Vertical menus: option texts one per row, all visible, one highlighted;
// Up and Down move with wrap-around, a hot key chooses its item, Enter the
// current one. A column with more items than rows runs as a scrolling list.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "console/layout.h"
#include "menus/list_runner.h"
#include "menus/option_list.h"

namespace menus {

// Builds a column of the texts in `area`, runs it from `start` with the
// prompt "Elige una de las opciones" and returns the chosen item, 0 for Esc.
std::int32_t vertical_menu(const base::CellRect& area, std::span<const std::string_view> texts,
                           std::int32_t start);

// Runs a column list with count <= height from `start` (1..count). Returns
// the item or 0 for Esc; the menu stays drawn.
std::int32_t run_column(const OptionList& list, std::int32_t start, std::string_view prompt);

// Fills the list area with paper and draws items 1..count on its rows.
void draw_column(const OptionList& list, std::int32_t current, Highlight highlight);

// The layout of a column: item i on the area's row i - 1, a move redraws
// only the item left and the item entered.
class ColumnLayout final : public ListLayout {
public:
    explicit ColumnLayout(const OptionList& list) : list_(list) {}
    std::span<const console::KeyCode> move_keys() const override;
    std::string_view key_help() const override;
    void draw(std::int32_t current) override;
    base::CellPoint place(std::int32_t item) const override;
    bool move(console::KeyCode key, std::int32_t& current) override;
    std::int32_t item_at(base::CellPoint cell) const override;

private:
    const OptionList& list_;
};

}  // namespace menus
