// The scrolling list's layout.
#include "menus/scrolling_list.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/display.h"
#include "menus/vertical_menu.h"
#include "text/cp437.h"

namespace menus {
namespace {

using console::key_down, console::key_pgdn, console::key_pgup, console::key_up;

// The same four keys that move() tests before it looks for a hot key. The array has static
// storage, so the span move_keys() returns stays valid after the call.
constexpr std::array<console::KeyCode, 4> scrolling_move_keys = {key_up, key_down, key_pgup,
                                                                 key_pgdn};

// The rows between the marker rows, which scroll.
base::CellRect inner_rows(const OptionList& list) {
    // Rows 12 to 20 give 13 to 19. The area needs at least three rows, or bottom falls above top.
    return {list.area.top + 1, list.area.left, list.area.bottom - 1, list.area.right};
}

void draw_plain(const OptionList& list, std::int32_t item, int row) {
    draw_item(list, item, {row, list.area.left}, option_list_item_text(list, item));
}

}  // namespace

// Places `current` height / 2 rows below the top, then slides the window back inside the list
// without changing its length. With 20 items on 9 rows, item 10 gives 6..14, item 1 starts as
// -3..5 and becomes 1..9, and item 20 starts as 16..24 and becomes 12..20. The count must be at
// least the height, otherwise the second loop pushes `first` below 1.
ListWindow centre_window(const OptionList& list, std::int32_t current) {
    const int height = list.area.height();
    ListWindow window;
    window.first = current - height / 2;
    window.last = window.first + height - 1;
    while (window.first < 1) {
        ++window.first;
        ++window.last;
    }
    while (window.last > list.count) {
        --window.first;
        --window.last;
    }
    return window;
}

// Leaves the console colours set to paper and marker_ink; they are not restored.
void draw_marker_row(const OptionList& list, int row, std::uint8_t marker) {
    console::set_background(list.colours.paper);
    console::set_foreground(list.colours.marker_ink);
    console::move_to(row, list.area.left);
    for (int i = 0; i < list.area.width(); ++i) console::put_char(marker);
}

void draw_scrolling_list(const OptionList& list, std::int32_t current, Highlight highlight) {
    // Clears the area first, since an item text may be narrower than its row.
    console::fill_cells(list.colours.paper, list.area);
    const ListWindow window = centre_window(list, current);
    int row = list.area.top;
    for (std::int32_t item = window.first; item <= window.last; ++item, ++row) {
        // A marker takes the row of the window's first or last item, so window 6..14 of 20 shows
        // only items 7 to 13. At an end of the list the row shows its item instead.
        if (item == window.first && window.first != 1)
            draw_marker_row(list, row, marker_up);
        else if (item == window.last && window.last != list.count)
            draw_marker_row(list, row, marker_down);
        else if (item == current && highlight == Highlight::on)
            draw_item_highlighted(list, item, {row, list.area.left},
                                  option_list_item_text(list, item));
        else
            draw_plain(list, item, row);
    }
}

std::span<const console::KeyCode> ScrollingLayout::move_keys() const {
    return scrolling_move_keys;
}

std::string_view ScrollingLayout::key_help() const {
    return "ENTER: acepta. ESC: anula. ARRIBA, ABAJO, REPAG, AVPAG: mueve"_cp437;
}

void ScrollingLayout::draw(std::int32_t current) {
    // Uses the same calculation as draw_scrolling_list, so window_ matches the rows on screen.
    // place(), item_at() and key_at() all rely on that.
    window_ = centre_window(list_, current);
    draw_scrolling_list(list_, current, Highlight::on);
}

// Does not check that the item lies in the window; one outside it yields a row outside the area.
base::CellPoint ScrollingLayout::place(std::int32_t item) const {
    return {list_.area.top + (item - window_.first), list_.area.left};
}

std::int32_t ScrollingLayout::item_at(base::CellPoint cell) const {
    if (!list_.area.contains(cell)) return 0;
    const std::int32_t item = window_.first + (cell.row - list_.area.top);
    if (item == window_.first && window_.first != 1) return 0;
    if (item == window_.last && window_.last != list_.count) return 0;
    return item;
}

// Complements item_at(): the marker conditions are the same, so a row that gives an item there
// gives no key here.
console::KeyCode ScrollingLayout::key_at(base::CellPoint cell) const {
    if (!list_.area.contains(cell)) return 0;
    if (cell.row == list_.area.top && window_.first != 1) return console::key_up;
    if (cell.row == list_.area.bottom && window_.last != list_.count) return console::key_down;
    return 0;
}

// Up by one item; the window follows once the highlight comes more than half
// the area above the window's last item.
void ScrollingLayout::step_up(std::int32_t& current) {
    if (current == 1) {
        console::reject_key();
        return;
    }
    --current;
    const base::CellRect& area = list_.area;
    // With window 6..14 on 9 rows, stepping from 10 to 9 leaves a distance of 5, more than 4, so
    // the window becomes 5..13. At the top of the list only `current` changes.
    if (window_.first == 1 || window_.last - current <= area.height() / 2) return;
    --window_.first;
    --window_.last;
    // scroll_cells takes no colour, so the background is set beforehand.
    console::set_background(list_.colours.paper);
    console::scroll_cells(console::ScrollDirection::down, 1, inner_rows(list_));
    // The window has just left the end of the list, so the bottom row changes from the last item
    // to a marker.
    if (window_.last == list_.count - 1) draw_marker_row(list_, area.bottom, marker_down);
    // This item was hidden under the top marker until now; the scroll made room for it on the
    // first inner row.
    draw_plain(list_, window_.first + 1, area.top + 1);
    if (window_.first == 1) {
        // The marker filled the full width, so the row is cleared before item 1 replaces it.
        console::fill_cells(list_.colours.paper,
                            console::page_row(area.top, area.left, area.right));
        draw_plain(list_, 1, area.top);
    }
}

// Down by one item; the window follows once the highlight would pass half
// the area below the window's first item.
void ScrollingLayout::step_down(std::int32_t& current) {
    if (current == list_.count) {
        console::reject_key();
        return;
    }
    ++current;
    const base::CellRect& area = list_.area;
    // From window 1..9, moving to item 5 keeps the window, while item 6 is 5 away from the first
    // and shifts it to 2..10.
    if (window_.last == list_.count || current - window_.first <= area.height() / 2) return;
    ++window_.first;
    ++window_.last;
    console::set_background(list_.colours.paper);
    console::scroll_cells(console::ScrollDirection::up, 1, inner_rows(list_));
    if (window_.first == 2) draw_marker_row(list_, area.top, marker_up);
    // With the window now 2..10, item 9 comes out from under the bottom marker onto the last inner
    // row.
    draw_plain(list_, window_.last - 1, area.bottom - 1);
    if (window_.last == list_.count) {
        console::fill_cells(list_.colours.paper,
                            console::page_row(area.bottom, area.left, area.right));
        draw_plain(list_, list_.count, area.bottom);
    }
}

void ScrollingLayout::jump_to(std::int32_t item, std::int32_t& current) {
    current = item;
    // Recentres and repaints everything, because a jump can be longer than the one row a scroll
    // covers.
    draw(item);
}

// Returns true only for the hot key of an enabled item; movement and rejected keys return false.
// On 9 rows a page is 7 items, so PgDn from 17 of 20 stops at 20.
bool ScrollingLayout::move(console::KeyCode key, std::int32_t& current) {
    // A page is the rows between the marker rows (at least one item).
    const std::int32_t page = std::max(list_.area.height() - 2, 1);
    if (key == key_up) {
        step_up(current);
    } else if (key == key_down) {
        step_down(current);
    } else if (key == key_pgup) {
        if (current == 1)
            console::reject_key();
        else
            jump_to(std::max(current - page, 1), current);
    } else if (key == key_pgdn) {
        if (current == list_.count)
            console::reject_key();
        else
            jump_to(std::min(current + page, list_.count), current);
    } else if (const std::int32_t hot = find_hot_key_item(list_, key); hot != 0) {
        jump_to(hot, current);
        // A disabled item still becomes current and is drawn before the key is rejected.
        if (option_list_item_enabled(list_, hot)) return true;
        console::reject_key();
    }
    return false;
}

std::int32_t run_scrolling_list(const OptionList& list, std::int32_t start,
                                std::string_view prompt) {
    // A list that fits its area needs no window; no caller passes one.
    if (list.count <= list.area.height()) return run_column(list, start, prompt);
    // From here the count exceeds the height, as centre_window() requires. The layout keeps a
    // reference to the list, not a copy.
    ScrollingLayout layout(list);
    return run_list(list, layout, start, prompt);
}

}  // namespace menus
