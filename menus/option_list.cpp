// Building an OptionList: display copies of the option texts with their
// hot-key positions and enabled flags, and the even spreading of a bar's
// items across its width.
#include "menus/option_list.h"

#include <algorithm>

namespace menus {
namespace {

OptionList new_list(ListKind kind, const base::CellRect& area, std::int32_t count,
                    ItemSource items) {
    OptionList list;
    list.kind = kind;
    list.area = area;
    list.count = count;
    list.items = std::move(items);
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

OptionTexts make_option_texts(std::span<const std::string_view> texts) {
    OptionTexts made;
    made.texts.reserve(texts.size());
    made.enabled.assign(texts.size(), 1);
    made.hot_pos.reserve(texts.size());
    for (std::string_view text : texts) {
        // The 1-based position of the first '>' is the 0-based index of the
        // marked letter in the display text: the leading blank and the
        // removed '>' cancel out.
        const std::size_t mark = text.find('>');
        const std::size_t pos = mark == std::string_view::npos ? 0 : mark + 1;
        made.hot_pos.push_back(static_cast<std::uint8_t>(pos < max_item_text ? pos : 0));
        made.texts.push_back(display_text(text));
    }
    return made;
}

// The items are spread with equal gaps and the leftover split so that the
// row is centred. The arithmetic is 16-bit signed and the columns 8-bit, so
// texts wider than the area overlap the way the original bar did.
void lay_out_bar(OptionList& list, const std::vector<std::string>& texts) {
    list.columns.assign(static_cast<std::size_t>(list.count), 0);
    int total = 0;
    for (const std::string& text : texts) total += static_cast<int>(text.size());
    const auto width = static_cast<std::uint8_t>(list.area.width());
    const auto free_cells = static_cast<std::int16_t>(width - total);
    const int gaps = std::max(list.count - 1, 1);  // a one-item bar is centred
    const int gap = list.count > 1 ? free_cells / gaps : 0;
    const int rest = free_cells - (list.count - 1) * gap;
    const int lead = rest / 2;
    int column = static_cast<std::uint8_t>(list.area.left) + lead;
    for (std::size_t i = 0; i < list.columns.size(); ++i) {
        list.columns[i] = static_cast<std::uint8_t>(column);
        column = list.columns[i] + static_cast<int>(texts[i].size()) + gap;
    }
}

}  // namespace

OptionList option_list_create(ListKind kind, const base::CellRect& area,
                              std::span<const std::string_view> texts) {
    OptionList list =
        new_list(kind, area, static_cast<std::int32_t>(texts.size()), make_option_texts(texts));
    if (kind == ListKind::bar) lay_out_bar(list, std::get<OptionTexts>(list.items).texts);
    return list;
}

OptionList option_list_create(ListKind kind, const base::CellRect& area,
                              const console::NameList& names) {
    return new_list(kind, area, console::name_list_count(names), CallerNames(names));
}

OptionList option_list_create(ListKind kind, const base::CellRect& area, std::int32_t count,
                              TextProvider provider) {
    return new_list(kind, area, count, std::move(provider));
}

const OptionTexts* option_texts(const OptionList& list) {
    return std::get_if<OptionTexts>(&list.items);
}

OptionTexts* option_texts(OptionList& list) {
    return std::get_if<OptionTexts>(&list.items);
}

std::string option_list_item_text(const OptionList& list, std::int32_t item) {
    if (item < 1 || item > list.count) return {};
    const auto index = static_cast<std::size_t>(item - 1);
    std::string text;
    if (const auto* own = std::get_if<OptionTexts>(&list.items)) {
        if (index < own->texts.size()) text = own->texts[index];
    } else if (const auto* names = std::get_if<CallerNames>(&list.items)) {
        if (index < names->get().texts.size()) text = names->get().texts[index];
    } else if (const auto& provider = std::get<TextProvider>(list.items)) {
        text = provider(item);
    }
    if (text.size() > max_item_text) text.resize(max_item_text);
    return text;
}

bool option_list_item_enabled(const OptionList& list, std::int32_t item) {
    const OptionTexts* own = option_texts(list);
    if (own == nullptr) return true;
    const auto index = static_cast<std::size_t>(item - 1);
    return item >= 1 && index < own->enabled.size() && own->enabled[index] == 1;
}

std::vector<console::KeyCode> build_accepted_keys(const OptionList& list,
                                                  std::span<const console::KeyCode> base) {
    std::vector<console::KeyCode> keys(base.begin(), base.end());
    if (const OptionTexts* own = option_texts(list)) {
        for (std::size_t i = 0; i < own->texts.size() && i < own->hot_pos.size(); ++i) {
            const std::size_t pos = own->hot_pos[i];
            if (pos >= own->texts[i].size()) continue;
            const auto letter = static_cast<std::uint8_t>(own->texts[i][pos]);
            // A hot mark that points at a blank (no letter) adds nothing.
            if (letter == ' ') continue;
            keys.push_back(console::lower_char(letter));
            keys.push_back(console::upper_char(letter));
        }
    }
    return keys;
}

std::int32_t find_hot_key_item(const OptionList& list, console::KeyCode key) {
    const OptionTexts* own = option_texts(list);
    if (own == nullptr || key > 0xFF) return 0;
    const std::uint8_t wanted = console::upper_char(static_cast<std::uint8_t>(key));
    for (std::size_t i = 0; i < own->texts.size() && i < own->hot_pos.size(); ++i) {
        const std::size_t pos = own->hot_pos[i];
        if (pos == 0 || pos >= own->texts[i].size()) continue;
        const auto letter = static_cast<std::uint8_t>(own->texts[i][pos]);
        if (console::upper_char(letter) == wanted) return static_cast<std::int32_t>(i + 1);
    }
    return 0;
}

}  // namespace menus
