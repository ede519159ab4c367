// The list loop and the item drawing and key reading of every layout.
#include "menus/list_runner.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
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

void draw_item_in(const OptionList& list, std::int32_t item, base::CellPoint at,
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

void draw_item(const OptionList& list, std::int32_t item, base::CellPoint at,
               std::string_view text) {
    const ListColours& c = list.colours;
    draw_item_in(list, item, at, text, {c.paper, c.ink, c.hot_ink});
}

void draw_item_highlighted(const OptionList& list, std::int32_t item, base::CellPoint at,
                           std::string_view text) {
    const ListColours& c = list.colours;
    draw_item_in(list, item, at, text, {c.hl_paper, c.hl_ink, c.hl_hot_ink});
}

void draw_hot_letter(base::CellPoint at, std::uint8_t letter, console::Colour colour) {
    console::set_foreground(colour);
    console::set_underline(1);
    console::move_to(at.row, at.col);
    console::put_char(letter);
    console::set_underline(0);
}

namespace {

// Sorts a key: Enter and Esc are tested first, so they win over any table.
std::optional<KeyClass> class_of(const OptionList& list, std::span<const console::KeyCode> accepted,
                                 console::KeyCode key) {
    if (key == console::key_enter || contains(list.accept_keys, key)) return KeyClass::accept;
    if (key == console::key_esc || contains(list.cancel_keys, key)) return KeyClass::cancel;
    if (key != 0 && contains(accepted, key)) return KeyClass::other;
    return std::nullopt;
}

// A list's input, the keyboard's and the mouse's. A left press on an item
// picks it; on a cell that stands for a key (a scrolling list's marker rows)
// it is that key; the wheel is Up and Down, one a notch, in the lists that
// move with them. Anything else the mouse does is on nothing and passes in
// silence. Keys the mouse stands for are delivered one by one, as typed,
// and become last_key.
class ListInput {
public:
    explicit ListInput(const ListLayout& layout) : layout_(layout) {
        const auto keys = layout.move_keys();
        wheel_moves_ = contains(keys, console::key_up) && contains(keys, console::key_down);
    }

    struct Next {
        console::KeyCode key = 0;  // 0: the item `picked` was clicked
        std::int32_t picked = 0;
    };

    Next next() {
        while (pending_.empty()) {
            const console::InputEvent event = console::read_input();
            if (event.is_key()) return {event.key, 0};
            const console::PointerAction& action = event.pointer;
            if (action.kind == console::PointerAction::Kind::wheel) {
                if (!wheel_moves_) continue;
                for (int notch = 0; notch < std::abs(action.notches); ++notch)
                    pending_.push_back(action.notches > 0 ? console::key_up : console::key_down);
                continue;
            }
            if (action.kind != console::PointerAction::Kind::press) continue;
            const auto cell = console::page_cell_at(action.x, action.y);
            if (!cell) continue;
            if (const std::int32_t item = layout_.item_at(*cell); item != 0) return {0, item};
            if (const console::KeyCode key = layout_.key_at(*cell); key != 0)
                pending_.push_back(key);
        }
        console::last_key = pending_.front();
        pending_.pop_front();
        return {console::last_key, 0};
    }

private:
    const ListLayout& layout_;
    bool wheel_moves_ = false;
    std::deque<console::KeyCode> pending_;
};

// What the loop does next: finish with an item (0 for cancel), move by the
// key in last_key, or take the highlight to a clicked item.
struct Step {
    std::optional<std::int32_t> finished;
    std::int32_t picked = 0;
};

Step read_step(const OptionList& list, ListInput& input, std::span<const console::KeyCode> accepted,
               std::int32_t current) {
    for (;;) {
        const ListInput::Next next = input.next();
        if (next.key == 0) return {std::nullopt, next.picked};
        const auto key_class = class_of(list, accepted, next.key);
        if (!key_class) {
            console::reject_key();
            continue;
        }
        switch (*key_class) {
            case KeyClass::accept:
                if (option_list_item_enabled(list, current)) return {current, 0};
                console::reject_key();
                break;
            case KeyClass::cancel:
                return {0, 0};
            case KeyClass::other:
                return {};
        }
    }
}

}  // namespace

KeyClass read_list_key(const OptionList& list, std::span<const console::KeyCode> accepted) {
    for (;;) {
        if (const auto key_class = class_of(list, accepted, console::read_key())) return *key_class;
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
    ListInput input(layout);
    std::int32_t result = -1;
    while (result < 0) {
        const Step step = read_step(list, input, accepted, current);
        if (step.finished) {
            result = *step.finished;
            continue;
        }
        draw_item(list, current, layout.place(current), text);
        if (step.picked != 0) {
            // A click chooses its item as its hot key does: the highlight
            // goes there, and a disabled item only sounds the rejection tone.
            current = step.picked;
            if (option_list_item_enabled(list, current)) {
                result = current;
                console::last_key = console::key_enter;
            } else {
                console::reject_key();
            }
        } else if (layout.move(console::last_key, current)) {
            result = current;
        }
        text = option_list_item_text(list, current);
        draw_item_highlighted(list, current, layout.place(current), text);
    }
    messages::clear_message_line();
    return result;
}

std::int32_t choose_from_list(const OptionList& list, std::int32_t start, std::string_view prompt) {
    if (list.kind == ListKind::bar) return run_bar(list, start, prompt);
    if (list.count <= list.area.height()) return run_column(list, start, prompt);
    return run_scrolling_list(list, start, prompt);
}

}  // namespace menus
