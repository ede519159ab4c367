// The OptionList: the record behind every menu bar, vertical menu and
// scrolling list. It says where the list stands, how it is laid out, which
// colours it uses and where its item texts come from: option texts whose
// hot-key letter is marked by a '>' written before it (the list keeps
// display copies, hot-key positions and enabled flags), a NameList of the
// caller, or a provider function of the caller. Items are numbered from 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/keyboard.h"
#include "console/text.h"

namespace menus {

enum class ListKind : std::uint8_t { bar = 0, column = 1 };
enum class ItemSource : std::uint8_t { texts = 0, name_list = 1, provider = 2 };

// Whether a drawing shows the current item in the highlight colours.
enum class Highlight : std::uint8_t { off = 0, on = 1 };

// An item text of a list is at most this long (an 82-byte line with its
// terminator in the original layout); longer texts are cut.
inline constexpr std::size_t max_item_text = 81;

// Source 2: returns the text of item `item` (1..count). The list does not
// own what the provider refers to.
using TextProvider = std::function<std::string(std::int32_t item)>;

struct OptionList {
    ListKind kind = ListKind::bar;
    std::uint8_t first_row = 0;     // top page row of the list area
    std::uint8_t first_col = 0;     // left page column of the list area
    std::uint8_t width = 0;         // columns of the area
    std::uint8_t height = 0;        // rows of the area
    std::uint8_t paper = 0;         // area and items not highlighted
    std::uint8_t ink = 0;           // enabled item, not highlighted
    std::uint8_t hl_paper = 0;      // highlighted item's background
    std::uint8_t hl_ink = 0;        // highlighted enabled item
    std::uint8_t hot_ink = 0;       // hot-key letter of an enabled item
    std::uint8_t hl_hot_ink = 0;    // hot-key letter of the highlighted enabled item
    std::uint8_t disabled_ink = 0;  // disabled item, highlighted or not
    std::uint8_t marker_ink = 0;    // marker rows of a scrolling list
    ItemSource source = ItemSource::texts;
    // Source 0: the display texts (a blank, the text without '>', a blank).
    std::vector<std::string> texts;
    // Source 1: the caller's list of names; item 1 is its first text.
    const console::NameList* names = nullptr;
    // Source 2: the caller's provider.
    TextProvider provider;
    std::int32_t count = 0;
    // Extra keys that accept like Enter / cancel like Esc; empty when none.
    std::vector<console::KeyCode> accept_keys;
    std::vector<console::KeyCode> cancel_keys;
    // Source 0 only: 1 = enabled; a caller may clear entries.
    std::vector<std::uint8_t> enabled;
    // Source 0 only: index of the hot-key letter in the display text, 0 = none.
    std::vector<std::uint8_t> hot_pos;
    // Bars only: the page column where each item's display text starts.
    std::vector<std::uint8_t> columns;
};

// A fresh list: every field zero and the default colours.
std::unique_ptr<OptionList> option_list_new();

// Stores the eight colours in this order.
void option_list_set_colours(OptionList& list, std::uint8_t paper, std::uint8_t ink,
                             std::uint8_t hl_paper, std::uint8_t hl_ink, std::uint8_t hot_ink,
                             std::uint8_t hl_hot_ink, std::uint8_t disabled_ink,
                             std::uint8_t marker_ink);

// Source 0: a list of the given option texts (at least one; a bar needs
// two). Null when no memory is left.
std::unique_ptr<OptionList> option_list_create(ListKind kind, std::uint8_t first_row,
                                               std::uint8_t first_col, std::uint8_t last_row,
                                               std::uint8_t last_col,
                                               std::span<const std::string_view> texts);
// Source 1: a column of the caller's names, which must outlive the list.
std::unique_ptr<OptionList> option_list_create(ListKind kind, std::uint8_t first_row,
                                               std::uint8_t first_col, std::uint8_t last_row,
                                               std::uint8_t last_col,
                                               const console::NameList& names);
// Source 2: a column of `count` items whose texts come from the provider.
std::unique_ptr<OptionList> option_list_create(ListKind kind, std::uint8_t first_row,
                                               std::uint8_t first_col, std::uint8_t last_row,
                                               std::uint8_t last_col, std::int32_t count,
                                               TextProvider provider);

// Releases the list and what it owns; never the caller's names or provider state.
void option_list_free(std::unique_ptr<OptionList> list);

// The number of option texts.
std::int32_t count_texts(std::span<const std::string_view> texts);

// The display text of item 1..count, whatever the source, cut to max_item_text.
std::string option_list_item_text(const OptionList& list, std::int32_t item);

// True when the item can be chosen: always for sources 1 and 2.
bool option_list_item_enabled(const OptionList& list, std::int32_t item);

// The keys a runner accepts besides Enter and Esc: the base keys in order,
// then the lower- and upper-case form of every item's hot-key letter that is
// not a blank, then 0 (so .data() is a KeyList).
std::vector<console::KeyCode> build_accepted_keys(const OptionList& list,
                                                  std::initializer_list<console::KeyCode> base);

// The item (1..count) whose hot-key letter matches the key, both folded to
// upper case; the lowest such item, or 0 when none.
std::int32_t find_hot_key_item(const OptionList& list, console::KeyCode key);

}  // namespace menus
