// The vertical menu's layout.
#include "menus/vertical_menu.h"

#include <array>
#include <string>

#include "console/display.h"
#include "menus/menu_bar.h"
#include "menus/scrolling_list.h"
#include "text/cp437.h"

namespace menus {
namespace {

// ColumnLayout::move() names the same two keys again for the stepping, so a change to this array
// has to be made there as well.
constexpr std::array<console::KeyCode, 2> column_move_keys = {console::key_up, console::key_down};

}  // namespace

void draw_column(const OptionList& list, std::int32_t current, Highlight highlight) {
    console::fill_cells(list.colours.paper, list.area);
    for (std::int32_t item = 1; item <= list.count; ++item) {
        // Items count from 1 and rows from area.top, hence the - 1: with top at 5, item 3 stands
        // on row 7. place() and item_at() rest on the same rule.
        const base::CellPoint at = {list.area.top + item - 1, list.area.left};
        const std::string text = option_list_item_text(list, item);
        // With highlight off, or a current outside 1..count, every item is drawn plain.
        if (item == current && highlight == Highlight::on)
            draw_item_highlighted(list, item, at, text);
        else
            draw_item(list, item, at, text);
    }
}

std::span<const console::KeyCode> ColumnLayout::move_keys() const {
    return column_move_keys;
}

std::string_view ColumnLayout::key_help() const {
    return "ENTER: acepta. ESC: anula. ARRIBA, ABAJO: mueve"_cp437;
}

void ColumnLayout::draw(std::int32_t current) {
    draw_column(list_, current, Highlight::on);
}

base::CellPoint ColumnLayout::place(std::int32_t item) const {
    return {list_.area.top + item - 1, list_.area.left};
}

bool ColumnLayout::move(console::KeyCode key, std::int32_t& current) {
    return step_or_move_to_hot_item(list_, key, {console::key_up, console::key_down}, current);
}

std::int32_t ColumnLayout::item_at(base::CellPoint cell) const {
    // 0 means no item. A cell inside the area can still lie below the last text: with top 5 and
    // three items, row 9 works out as item 5 and gives 0.
    if (!list_.area.contains(cell)) return 0;
    const std::int32_t item = cell.row - list_.area.top + 1;
    return item <= list_.count ? item : 0;
}

std::int32_t run_column(const OptionList& list, std::int32_t start, std::string_view prompt) {
    ColumnLayout layout(list);
    return run_list(list, layout, start, prompt);
}

std::int32_t vertical_menu(const base::CellRect& area, std::span<const std::string_view> texts,
                           std::int32_t start) {
    const OptionList list = option_list_create(ListKind::column, area, texts);
    const std::string_view prompt = "Elige una de las opciones"_cp437;
    // A count equal to the height still fits, since run_column needs one row for each item; one
    // item more and the list has to scroll.
    return list.count <= list.area.height() ? run_column(list, start, prompt)
                                            : run_scrolling_list(list, start, prompt);
}

}  // namespace menus
