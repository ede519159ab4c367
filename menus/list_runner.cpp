// The list loop and the item drawing and key reading of every layout.
#include "menus/list_runner.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/display.h"
#include "menus/menu_bar.h"
#include "menus/scrolling_list.h"
#include "menus/vertical_menu.h"
#include "messages/message_line.h"

namespace menus {
namespace {

struct ItemColours {
    console::Colour paper;
    console::Colour ink;
    console::Colour hot_ink;
};

void draw_item_in(const OptionList& list, std::int32_t item, console::PagePoint at,
                  std::string_view text, ItemColours colours) {
    const bool enabled = option_list_item_enabled(list, item);
    console::set_background(colours.paper);
    console::set_foreground(enabled ? colours.ink : list.colours.disabled_ink);
    console::move_to(at.row, at.col);
    console::put_text_max(text, static_cast<std::uint8_t>(list.area.width()));
    const OptionTexts* own = option_texts(list);
    if (own == nullptr || !enabled) return;
    const std::size_t pos = own->hot_pos[static_cast<std::size_t>(item - 1)];
    if (pos != 0 && pos < text.size())
        draw_hot_letter({at.row, at.col + static_cast<int>(pos)},
                        static_cast<std::uint8_t>(text[pos]), colours.hot_ink);
}

bool contains(std::span<const console::KeyCode> keys, console::KeyCode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

void draw_item(const OptionList& list, std::int32_t item, console::PagePoint at,
               std::string_view text) {
    const ListColours& c = list.colours;
    draw_item_in(list, item, at, text, {c.paper, c.ink, c.hot_ink});
}

void draw_item_highlighted(const OptionList& list, std::int32_t item, console::PagePoint at,
                           std::string_view text) {
    const ListColours& c = list.colours;
    draw_item_in(list, item, at, text, {c.hl_paper, c.hl_ink, c.hl_hot_ink});
}

void draw_hot_letter(console::PagePoint at, std::uint8_t letter, console::Colour colour) {
    console::set_foreground(colour);
    console::set_underline(1);
    console::move_to(at.row, at.col);
    console::put_char(letter);
    console::set_underline(0);
}

KeyClass read_list_key(const OptionList& list, std::span<const console::KeyCode> accepted) {
    // Enter and Esc are tested first, so they win over any table.
    for (;;) {
        const console::KeyCode key = console::read_key();
        if (key == console::key_enter || contains(list.accept_keys, key)) return KeyClass::accept;
        if (key == console::key_esc || contains(list.cancel_keys, key)) return KeyClass::cancel;
        if (key != 0 && contains(accepted, key)) return KeyClass::other;
        console::reject_key();
    }
}

std::optional<std::int32_t> read_choice_or_move(const OptionList& list,
                                                std::span<const console::KeyCode> accepted,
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

std::int32_t run_list(const OptionList& list, ListLayout& layout, std::int32_t start,
                      std::string_view prompt) {
    if (list.count < 1) return 0;
    const std::vector<console::KeyCode> accepted = build_accepted_keys(list, layout.move_keys());
    messages::show_key_help(prompt, layout.key_help());
    // No caller passes a start outside the list; one is brought inside.
    std::int32_t current = std::clamp(start, 1, list.count);
    layout.draw(current);
    // The text highlighted is the one the highlight is taken from.
    std::string text = option_list_item_text(list, current);
    std::int32_t result = -1;
    while (result < 0) {
        if (const auto chosen = read_choice_or_move(list, accepted, current)) {
            result = *chosen;
            continue;
        }
        draw_item(list, current, layout.place(current), text);
        if (layout.move(console::last_key, current)) result = current;
        text = option_list_item_text(list, current);
        draw_item_highlighted(list, current, layout.place(current), text);
    }
    messages::clear_message_line(0);
    return result;
}

std::int32_t choose_from_list(const OptionList& list, std::int32_t start, std::string_view prompt) {
    if (list.kind == ListKind::bar) return run_bar(list, start, prompt);
    if (list.count <= list.area.height()) return run_column(list, start, prompt);
    return run_scrolling_list(list, start, prompt);
}

}  // namespace menus
