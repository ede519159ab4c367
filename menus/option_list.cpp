// Building an OptionList: display copies of the option texts with their
// hot-key positions and enabled flags, and the even spreading of a bar's
// items across its width.
#include "menus/option_list.h"

#include <algorithm>
#include <new>

namespace menus {
namespace {

std::unique_ptr<OptionList> new_list(ListKind kind, std::uint8_t first_row, std::uint8_t first_col,
                                     std::uint8_t last_row, std::uint8_t last_col,
                                     std::int32_t count, ItemSource source) {
    auto list = option_list_new();
    if (!list) return nullptr;
    list->kind = kind;
    list->first_row = first_row;
    list->first_col = first_col;
    list->width = static_cast<std::uint8_t>(last_col - first_col + 1);
    list->height = static_cast<std::uint8_t>(last_row - first_row + 1);
    list->count = count;
    list->source = source;
    return list;
}

// A blank, the text with every '>' removed, a blank.
std::string display_text(std::string_view text) {
    std::string shown = " ";
    for (char ch : text)
        if (ch != '>') shown.push_back(ch);
    shown.push_back(' ');
    if (shown.size() > max_item_text) shown.resize(max_item_text);
    return shown;
}

// The items are spread with equal gaps and the leftover split so that the
// row is centred. The arithmetic is 16-bit signed and the columns 8-bit, so
// texts wider than the area overlap the way the original bar did.
void lay_out_bar(OptionList& list) {
    list.columns.assign(static_cast<std::size_t>(list.count), 0);
    int total = 0;
    for (const std::string& text : list.texts) total += static_cast<int>(text.size());
    const auto free_cells = static_cast<std::int16_t>(list.width - total);
    const int gaps = std::max(list.count - 1, 1);  // a one-item bar is centred
    const int gap = list.count > 1 ? free_cells / gaps : 0;
    const int rest = free_cells - (list.count - 1) * gap;
    const int lead = rest / 2;
    int column = list.first_col + lead;
    for (std::size_t i = 0; i < list.columns.size(); ++i) {
        list.columns[i] = static_cast<std::uint8_t>(column);
        column = list.columns[i] + static_cast<int>(list.texts[i].size()) + gap;
    }
}

}  // namespace

std::unique_ptr<OptionList> option_list_new() {
    // Null on allocation failure: the wrappers then return 0 as for Esc.
    std::unique_ptr<OptionList> list(new (std::nothrow) OptionList{});
    if (list) option_list_set_colours(*list, 0, 7, 7, 0, 2, 2, 4, 4);
    return list;
}

void option_list_set_colours(OptionList& list, std::uint8_t paper, std::uint8_t ink,
                             std::uint8_t hl_paper, std::uint8_t hl_ink, std::uint8_t hot_ink,
                             std::uint8_t hl_hot_ink, std::uint8_t disabled_ink,
                             std::uint8_t marker_ink) {
    list.paper = paper;
    list.ink = ink;
    list.hl_paper = hl_paper;
    list.hl_ink = hl_ink;
    list.hot_ink = hot_ink;
    list.hl_hot_ink = hl_hot_ink;
    list.disabled_ink = disabled_ink;
    list.marker_ink = marker_ink;
}

std::unique_ptr<OptionList> option_list_create(ListKind kind, std::uint8_t first_row,
                                               std::uint8_t first_col, std::uint8_t last_row,
                                               std::uint8_t last_col,
                                               std::span<const std::string_view> texts) {
    auto list = new_list(kind, first_row, first_col, last_row, last_col, count_texts(texts),
                         ItemSource::texts);
    if (!list) return nullptr;
    list->texts.reserve(texts.size());
    list->enabled.assign(texts.size(), 1);
    list->hot_pos.reserve(texts.size());
    for (std::string_view text : texts) {
        // The 1-based position of the first '>' is the 0-based index of the
        // marked letter in the display text: the leading blank and the
        // removed '>' cancel out.
        const std::size_t mark = text.find('>');
        const std::size_t pos = mark == std::string_view::npos ? 0 : mark + 1;
        list->hot_pos.push_back(static_cast<std::uint8_t>(pos < max_item_text ? pos : 0));
        list->texts.push_back(display_text(text));
    }
    if (kind == ListKind::bar) lay_out_bar(*list);
    return list;
}

std::unique_ptr<OptionList> option_list_create(ListKind kind, std::uint8_t first_row,
                                               std::uint8_t first_col, std::uint8_t last_row,
                                               std::uint8_t last_col,
                                               const console::NameList& names) {
    auto list = new_list(kind, first_row, first_col, last_row, last_col,
                         console::name_list_count(names), ItemSource::name_list);
    if (list) list->names = &names;
    return list;
}

std::unique_ptr<OptionList> option_list_create(ListKind kind, std::uint8_t first_row,
                                               std::uint8_t first_col, std::uint8_t last_row,
                                               std::uint8_t last_col, std::int32_t count,
                                               TextProvider provider) {
    auto list =
        new_list(kind, first_row, first_col, last_row, last_col, count, ItemSource::provider);
    if (list) list->provider = std::move(provider);
    return list;
}

void option_list_free(std::unique_ptr<OptionList> list) {
    // Only what the list owns goes; the caller's names and provider state stay.
    list.reset();
}

std::int32_t count_texts(std::span<const std::string_view> texts) {
    return static_cast<std::int32_t>(texts.size());
}

std::string option_list_item_text(const OptionList& list, std::int32_t item) {
    if (item < 1 || item > list.count) return {};
    const auto index = static_cast<std::size_t>(item - 1);
    std::string text;
    switch (list.source) {
        case ItemSource::texts:
            if (index < list.texts.size()) text = list.texts[index];
            break;
        case ItemSource::name_list:
            if (list.names && index < list.names->texts.size()) text = list.names->texts[index];
            break;
        case ItemSource::provider:
            if (list.provider) text = list.provider(item);
            break;
    }
    if (text.size() > max_item_text) text.resize(max_item_text);
    return text;
}

bool option_list_item_enabled(const OptionList& list, std::int32_t item) {
    if (list.source != ItemSource::texts) return true;
    const auto index = static_cast<std::size_t>(item - 1);
    return item >= 1 && index < list.enabled.size() && list.enabled[index] == 1;
}

std::vector<console::KeyCode> build_accepted_keys(const OptionList& list,
                                                  std::initializer_list<console::KeyCode> base) {
    std::vector<console::KeyCode> keys(base);
    if (list.source == ItemSource::texts) {
        for (std::size_t i = 0; i < list.texts.size() && i < list.hot_pos.size(); ++i) {
            const std::size_t pos = list.hot_pos[i];
            if (pos >= list.texts[i].size()) continue;
            const auto letter = static_cast<std::uint8_t>(list.texts[i][pos]);
            // A hot mark that points at a blank (no letter) adds nothing.
            if (letter == ' ') continue;
            keys.push_back(console::lower_char(letter));
            keys.push_back(console::upper_char(letter));
        }
    }
    keys.push_back(0);
    return keys;
}

std::int32_t find_hot_key_item(const OptionList& list, console::KeyCode key) {
    if (list.source != ItemSource::texts || key > 0xFF) return 0;
    const std::uint8_t wanted = console::upper_char(static_cast<std::uint8_t>(key));
    for (std::size_t i = 0; i < list.texts.size() && i < list.hot_pos.size(); ++i) {
        const std::size_t pos = list.hot_pos[i];
        if (pos == 0 || pos >= list.texts[i].size()) continue;
        const auto letter = static_cast<std::uint8_t>(list.texts[i][pos]);
        if (console::upper_char(letter) == wanted) return static_cast<std::int32_t>(i + 1);
    }
    return 0;
}

}  // namespace menus
