// The menu bar's layout.
#include "menus/menu_bar.h"

#include <array>
#include <string>

#include "console/display.h"
#include "text/cp437.h"

namespace menus {
namespace {

// Up and Down are absent, so ListInput ignores the mouse wheel in a bar.
constexpr std::array<console::KeyCode, 2> bar_move_keys = {console::key_left, console::key_right};

// Items count from 1. The list must hold its own option texts, because the pointer is used
// unchecked; run_bar tests for this first.
const std::string& text_of(const OptionList& list, std::int32_t item) {
    return option_texts(list)->texts[static_cast<std::size_t>(item - 1)];
}

int column_of(const OptionList& list, std::int32_t item) {
    return list.columns[static_cast<std::size_t>(item - 1)];
}

}  // namespace

bool move_to_hot_item(const OptionList& list, console::KeyCode key, std::int32_t& current) {
    const std::int32_t hot = find_hot_key_item(list, key);
    if (hot == 0) return false;
    // The highlight moves even to a disabled item; the false returned below then keeps run_list
    // waiting there.
    current = hot;
    if (option_list_item_enabled(list, current)) return true;
    console::reject_key();
    return false;
}

bool step_or_move_to_hot_item(const OptionList& list, console::KeyCode key, StepKeys steps,
                              std::int32_t& current) {
    // With 5 items, back from 1 gives 5 and forward from 5 gives 1. Disabled items are not
    // skipped: the highlight can rest on them, and Enter is refused there.
    if (key == steps.back) {
        current = current == 1 ? list.count : current - 1;
    } else if (key == steps.forward) {
        current = current == list.count ? 1 : current + 1;
    } else {
        return move_to_hot_item(list, key, current);
    }
    // A step only moves the highlight, so it never ends the list.
    return false;
}

void draw_bar(const OptionList& list, std::int32_t current, Highlight highlight) {
    // The fill comes first because the items paint only their own text cells, not the gaps between
    // them.
    console::fill_cells(list.colours.paper, list.area);
    for (std::int32_t item = 1; item <= list.count; ++item) {
        const base::CellPoint at = {list.area.top, column_of(list, item)};
        if (item == current && highlight == Highlight::on)
            draw_item_highlighted(list, item, at, text_of(list, item));
        else
            draw_item(list, item, at, text_of(list, item));
    }
}

std::span<const console::KeyCode> BarLayout::move_keys() const {
    return bar_move_keys;
}

std::string_view BarLayout::key_help() const {
    return "ENTER: acepta. ESC: anula. IZQUIERDA, DERECHA: mueve"_cp437;
}

void BarLayout::draw(std::int32_t current) {
    draw_bar(list_, current, Highlight::on);
}

// Must give the same cell as draw_bar, since run_list redraws single items here to move the
// highlight.
base::CellPoint BarLayout::place(std::int32_t item) const {
    return {list_.area.top, column_of(list_, item)};
}

bool BarLayout::move(console::KeyCode key, std::int32_t& current) {
    return step_or_move_to_hot_item(list_, key, {console::key_left, console::key_right}, current);
}

std::int32_t BarLayout::item_at(base::CellPoint cell) const {
    if (cell.row != list_.area.top || !list_.area.contains(cell)) return 0;
    // Items are drawn in order, so where texts overlap the later one shows.
    for (std::int32_t item = list_.count; item >= 1; --item) {
        const int first = column_of(list_, item);
        const int width = static_cast<int>(text_of(list_, item).size());
        // The end is exclusive: a 7-character text at column 10 takes columns 10 to 16, its blanks
        // at both ends included.
        if (cell.col >= first && cell.col < first + width) return item;
    }
    return 0;
}

std::int32_t run_bar(const OptionList& list, std::int32_t start, std::string_view prompt) {
    // A list that cannot run as a bar gives 0, the same result as Esc.
    if (list.count < 1 || list.kind != ListKind::bar || option_texts(list) == nullptr) return 0;
    // The layout keeps a reference to the list, which must outlive it.
    BarLayout layout(list);
    return run_list(list, layout, start, prompt);
}

std::int32_t menu_bar(const base::CellRect& area, std::span<const std::string_view> texts,
                      std::int32_t start) {
    const OptionList list = option_list_create(ListKind::bar, area, texts);
    return run_bar(list, start, "Elige una de las opciones"_cp437);
}

void show_menu_bar(const base::CellRect& area, std::span<const std::string_view> texts,
                   std::int32_t current) {
    // No key is read, and `current` is not clamped: a value outside 1..count leaves every item
    // unhighlighted.
    const OptionList list = option_list_create(ListKind::bar, area, texts);
    draw_bar(list, current, Highlight::on);
}

}  // namespace menus
