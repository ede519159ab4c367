// The menu bar and the item drawing and key reading shared by all runners.
#include "menus/menu_bar.h"

#include <algorithm>

#include "console/display.h"
#include "messages/message_line.h"
#include "platform/cp437.h"

namespace menus {
namespace {

struct ItemColours {
    std::uint8_t paper;
    std::uint8_t ink;
    std::uint8_t hot_ink;
};

void draw_item_in(const OptionList& list, std::int32_t item, int row, int col,
                  std::string_view text, ItemColours colours) {
    const bool enabled = option_list_item_enabled(list, item);
    console::set_background(colours.paper);
    console::set_foreground(enabled ? colours.ink : list.disabled_ink);
    console::move_to(row, col);
    console::put_text_max(text, list.width);
    if (list.source != ItemSource::texts || !enabled) return;
    const std::size_t pos = list.hot_pos[static_cast<std::size_t>(item - 1)];
    if (pos != 0 && pos < text.size())
        draw_hot_letter(row, col + static_cast<int>(pos), static_cast<std::uint8_t>(text[pos]),
                        colours.hot_ink);
}

bool contains(const std::vector<console::KeyCode>& keys, console::KeyCode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

void draw_item(const OptionList& list, std::int32_t item, int row, int col, std::string_view text) {
    draw_item_in(list, item, row, col, text, {list.paper, list.ink, list.hot_ink});
}

void draw_item_highlighted(const OptionList& list, std::int32_t item, int row, int col,
                           std::string_view text) {
    draw_item_in(list, item, row, col, text, {list.hl_paper, list.hl_ink, list.hl_hot_ink});
}

void draw_hot_letter(int row, int col, std::uint8_t letter, std::uint8_t colour) {
    console::set_foreground(colour);
    console::set_underline(1);
    console::move_to(row, col);
    console::put_char(letter);
    console::set_underline(0);
}

KeyClass read_list_key(const OptionList& list, console::KeyList accepted) {
    // Enter and Esc are tested first, so they win over any table.
    for (;;) {
        const console::KeyCode key = console::read_key();
        if (key == console::key_enter || contains(list.accept_keys, key)) return KeyClass::accept;
        if (key == console::key_esc || contains(list.cancel_keys, key)) return KeyClass::cancel;
        if (accepted && key != 0 && console::key_in_list(key, accepted)) return KeyClass::other;
        console::reject_key();
    }
}

std::optional<std::int32_t> read_choice_or_move(const OptionList& list, console::KeyList accepted,
                                                std::int32_t current) {
    for (;;) {
        switch (read_list_key(list, accepted)) {
            case KeyClass::accept:
                if (option_list_item_enabled(list, current)) return current;
                console::reject_key();
                break;
            case KeyClass::cancel:
                return 0;
            case KeyClass::other:
                return std::nullopt;
        }
    }
}

bool move_to_hot_item(const OptionList& list, console::KeyCode key, std::int32_t& current) {
    const std::int32_t hot = find_hot_key_item(list, key);
    if (hot == 0) return false;
    current = hot;
    if (option_list_item_enabled(list, current)) return true;
    console::reject_key();
    return false;
}

void draw_bar(const OptionList& list, std::int32_t current, Highlight highlight) {
    console::fill_cells(list.paper, list.first_row, list.first_col,
                        list.first_row + list.height - 1, list.first_col + list.width - 1);
    for (std::int32_t item = 1; item <= list.count; ++item) {
        const std::string& text = list.texts[static_cast<std::size_t>(item - 1)];
        const int col = list.columns[static_cast<std::size_t>(item - 1)];
        if (item == current && highlight == Highlight::on)
            draw_item_highlighted(list, item, list.first_row, col, text);
        else
            draw_item(list, item, list.first_row, col, text);
    }
}

std::int32_t run_bar(const OptionList& list, std::int32_t start, std::string_view prompt) {
    if (list.count < 1 || list.kind != ListKind::bar || list.source != ItemSource::texts) return 0;
    const std::vector<console::KeyCode> accepted =
        build_accepted_keys(list, {console::key_left, console::key_right});
    messages::show_key_help(prompt, "ENTER: acepta. ESC: anula. IZQUIERDA, DERECHA: mueve"_cp437);
    // No caller passes a start outside the list; one is brought inside.
    std::int32_t current = std::clamp(start, 1, list.count);
    draw_bar(list, current, Highlight::on);
    const auto text_of = [&](std::int32_t item) -> const std::string& {
        return list.texts[static_cast<std::size_t>(item - 1)];
    };
    const auto column_of = [&](std::int32_t item) -> int {
        return list.columns[static_cast<std::size_t>(item - 1)];
    };
    std::int32_t result = -1;
    while (result < 0) {
        if (const auto chosen = read_choice_or_move(list, accepted.data(), current)) {
            result = *chosen;
            continue;
        }
        draw_item(list, current, list.first_row, column_of(current), text_of(current));
        if (console::last_key == console::key_left) {
            current = current == 1 ? list.count : current - 1;
        } else if (console::last_key == console::key_right) {
            current = current == list.count ? 1 : current + 1;
        } else if (move_to_hot_item(list, console::last_key, current)) {
            result = current;
        }
        draw_item_highlighted(list, current, list.first_row, column_of(current), text_of(current));
    }
    messages::clear_message_line(0);
    return result;
}

std::int32_t menu_bar(std::uint8_t row, std::uint8_t first_col, std::uint8_t last_col,
                      std::span<const std::string_view> texts, std::int32_t start) {
    auto list = option_list_create(ListKind::bar, row, first_col, row, last_col, texts);
    if (!list) return 0;
    return run_bar(*list, start, "Elige una de las opciones"_cp437);
}

}  // namespace menus
