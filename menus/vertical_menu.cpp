// Vertical menus: every item visible on its own row; a move redraws only the
// item left and the item entered.
#include "menus/vertical_menu.h"

#include <algorithm>
#include <string>

#include "console/display.h"
#include "menus/menu_bar.h"
#include "menus/scrolling_list.h"
#include "messages/message_line.h"
#include "platform/cp437.h"

namespace menus {

void draw_column(const OptionList& list, std::int32_t current, Highlight highlight) {
    console::fill_cells(list.paper, list.first_row, list.first_col,
                        list.first_row + list.height - 1, list.first_col + list.width - 1);
    for (std::int32_t item = 1; item <= list.count; ++item) {
        const int row = list.first_row + item - 1;
        const std::string text = option_list_item_text(list, item);
        if (item == current && highlight == Highlight::on)
            draw_item_highlighted(list, item, row, list.first_col, text);
        else
            draw_item(list, item, row, list.first_col, text);
    }
}

std::int32_t run_column(const OptionList& list, std::int32_t start, std::string_view prompt) {
    if (list.count < 1) return 0;
    // Only lists of option texts have hot keys.
    const std::vector<console::KeyCode> accepted =
        list.source == ItemSource::texts
            ? build_accepted_keys(list, {console::key_up, console::key_down})
            : std::vector<console::KeyCode>{console::key_up, console::key_down, 0};
    messages::show_key_help(prompt, "ENTER: acepta. ESC: anula. ARRIBA, ABAJO: mueve"_cp437);
    // No caller passes a start outside the list; one is brought inside.
    std::int32_t current = std::clamp(start, 1, list.count);
    draw_column(list, current, Highlight::on);
    std::string text = option_list_item_text(list, current);
    const auto row_of = [&](std::int32_t item) { return list.first_row + item - 1; };
    std::int32_t result = -1;
    while (result < 0) {
        if (const auto chosen = read_choice_or_move(list, accepted.data(), current)) {
            result = *chosen;
            continue;
        }
        draw_item(list, current, row_of(current), list.first_col, text);
        if (console::last_key == console::key_up) {
            current = current == 1 ? list.count : current - 1;
        } else if (console::last_key == console::key_down) {
            current = current == list.count ? 1 : current + 1;
        } else if (move_to_hot_item(list, console::last_key, current)) {
            result = current;
        }
        text = option_list_item_text(list, current);
        draw_item_highlighted(list, current, row_of(current), list.first_col, text);
    }
    messages::clear_message_line(0);
    return result;
}

std::int32_t vertical_menu(std::uint8_t first_row, std::uint8_t first_col, std::uint8_t last_row,
                           std::uint8_t last_col, std::span<const std::string_view> texts,
                           std::int32_t start) {
    auto list =
        option_list_create(ListKind::column, first_row, first_col, last_row, last_col, texts);
    if (!list) return 0;
    const std::string_view prompt = "Elige una de las opciones"_cp437;
    return list->count <= list->height ? run_column(*list, start, prompt)
                                       : run_scrolling_list(*list, start, prompt);
}

}  // namespace menus
