// Scrolling lists. Single steps never redraw the whole window: a move
// redraws two items, and a scroll moves the inner rows with one scroll_cells
// and draws the one item that comes into view (plus a marker row or an end
// item when the window reaches or leaves an end of the list).
#include "menus/scrolling_list.h"

#include <algorithm>
#include <string>

#include "console/display.h"
#include "menus/menu_bar.h"
#include "menus/vertical_menu.h"
#include "messages/message_line.h"
#include "platform/cp437.h"

namespace menus {
namespace {

int last_row_of(const OptionList& list) {
    return list.first_row + list.height - 1;
}
int last_col_of(const OptionList& list) {
    return list.first_col + list.width - 1;
}

// Where the run stands: the current item, its text and the window.
struct ScrollState {
    std::int32_t current = 1;
    std::string text;
    ListWindow window;
};

int row_of(const OptionList& list, const ScrollState& state, std::int32_t item) {
    return list.first_row + (item - state.window.first);
}

void draw_plain(const OptionList& list, std::int32_t item, int row) {
    draw_item(list, item, row, list.first_col, option_list_item_text(list, item));
}

// Up by one item; the window follows once the highlight comes more than half
// the area above the window's last item.
void step_up(const OptionList& list, ScrollState& state) {
    if (state.current == 1) {
        console::reject_key();
        return;
    }
    --state.current;
    ListWindow& window = state.window;
    if (window.first == 1 || window.last - state.current <= list.height / 2) return;
    --window.first;
    --window.last;
    console::set_background(list.paper);
    console::scroll_cells(1, 1, list.first_row + 1, list.first_col, last_row_of(list) - 1,
                          last_col_of(list));
    if (window.last == list.count - 1) draw_marker_row(list, last_row_of(list), marker_down);
    draw_plain(list, window.first + 1, list.first_row + 1);
    if (window.first == 1) {
        console::fill_cells(list.paper, list.first_row, list.first_col, list.first_row,
                            last_col_of(list));
        draw_plain(list, 1, list.first_row);
    }
}

// Down by one item; the window follows once the highlight would pass half
// the area below the window's first item.
void step_down(const OptionList& list, ScrollState& state) {
    if (state.current == list.count) {
        console::reject_key();
        return;
    }
    ++state.current;
    ListWindow& window = state.window;
    if (window.last == list.count || state.current - window.first <= list.height / 2) return;
    ++window.first;
    ++window.last;
    console::set_background(list.paper);
    console::scroll_cells(0, 1, list.first_row + 1, list.first_col, last_row_of(list) - 1,
                          last_col_of(list));
    if (window.first == 2) draw_marker_row(list, list.first_row, marker_up);
    draw_plain(list, window.last - 1, last_row_of(list) - 1);
    if (window.last == list.count) {
        console::fill_cells(list.paper, last_row_of(list), list.first_col, last_row_of(list),
                            last_col_of(list));
        draw_plain(list, list.count, last_row_of(list));
    }
}

void jump_to(const OptionList& list, ScrollState& state, std::int32_t item) {
    state.current = item;
    state.window = centre_window(list, item);
    draw_scrolling_list(list, item, Highlight::on);
}

// Acts on a movement key or hot key; true when a hot key chose an enabled item.
bool move_by_key(const OptionList& list, ScrollState& state, console::KeyCode key) {
    using console::key_down, console::key_pgdn, console::key_pgup, console::key_up;
    // A page is the rows between the marker rows (at least one item).
    const std::int32_t page = std::max(list.height - 2, 1);
    if (key == key_up) {
        step_up(list, state);
    } else if (key == key_down) {
        step_down(list, state);
    } else if (key == key_pgup) {
        if (state.current == 1)
            console::reject_key();
        else
            jump_to(list, state, std::max(state.current - page, 1));
    } else if (key == key_pgdn) {
        if (state.current == list.count)
            console::reject_key();
        else
            jump_to(list, state, std::min(state.current + page, list.count));
    } else if (const std::int32_t hot = find_hot_key_item(list, key); hot != 0) {
        jump_to(list, state, hot);
        if (option_list_item_enabled(list, hot)) return true;
        console::reject_key();
    }
    return false;
}

}  // namespace

ListWindow centre_window(const OptionList& list, std::int32_t current) {
    ListWindow window;
    window.first = current - list.height / 2;
    window.last = window.first + list.height - 1;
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

void draw_marker_row(const OptionList& list, int row, std::uint8_t marker) {
    console::set_background(list.paper);
    console::set_foreground(list.marker_ink);
    console::move_to(row, list.first_col);
    for (int i = 0; i < list.width; ++i) console::put_char(marker);
}

void draw_scrolling_list(const OptionList& list, std::int32_t current, Highlight highlight) {
    console::fill_cells(list.paper, list.first_row, list.first_col, last_row_of(list),
                        last_col_of(list));
    const ListWindow window = centre_window(list, current);
    int row = list.first_row;
    for (std::int32_t item = window.first; item <= window.last; ++item, ++row) {
        if (item == window.first && window.first != 1)
            draw_marker_row(list, row, marker_up);
        else if (item == window.last && window.last != list.count)
            draw_marker_row(list, row, marker_down);
        else if (item == current && highlight == Highlight::on)
            draw_item_highlighted(list, item, row, list.first_col,
                                  option_list_item_text(list, item));
        else
            draw_plain(list, item, row);
    }
}

std::int32_t run_scrolling_list(const OptionList& list, std::int32_t start,
                                std::string_view prompt) {
    // A list that fits its area needs no window; no caller passes one.
    if (list.count <= list.height) return run_column(list, start, prompt);
    using console::key_down, console::key_pgdn, console::key_pgup, console::key_up;
    const std::vector<console::KeyCode> accepted =
        list.source == ItemSource::texts
            ? build_accepted_keys(list, {key_up, key_down, key_pgup, key_pgdn})
            : std::vector<console::KeyCode>{key_up, key_down, key_pgup, key_pgdn, 0};
    messages::show_key_help(prompt,
                            "ENTER: acepta. ESC: anula. ARRIBA, ABAJO, REPAG, AVPAG: mueve"_cp437);
    ScrollState state;
    jump_to(list, state, std::clamp(start, 1, list.count));
    state.text = option_list_item_text(list, state.current);
    std::int32_t result = -1;
    while (result < 0) {
        if (const auto chosen = read_choice_or_move(list, accepted.data(), state.current)) {
            result = *chosen;
            continue;
        }
        draw_item(list, state.current, row_of(list, state, state.current), list.first_col,
                  state.text);
        if (move_by_key(list, state, console::last_key)) result = state.current;
        state.text = option_list_item_text(list, state.current);
        draw_item_highlighted(list, state.current, row_of(list, state, state.current),
                              list.first_col, state.text);
    }
    messages::clear_message_line(0);
    return result;
}

std::int32_t choose_from_list(const OptionList& list, std::int32_t start, std::string_view prompt) {
    if (list.kind == ListKind::bar) return run_bar(list, start, prompt);
    if (list.count <= list.height) return run_column(list, start, prompt);
    return run_scrolling_list(list, start, prompt);
}

}  // namespace menus
