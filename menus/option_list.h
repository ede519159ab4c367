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
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/colour.h"
#include "console/keyboard.h"
#include "console/layout.h"
#include "console/text.h"

namespace menus {

enum class ListKind : std::uint8_t { bar = 0, column = 1 };

// Whether a drawing shows the current item in the highlight colours.
enum class Highlight : std::uint8_t { off = 0, on = 1 };

// An item text of a list is at most this long (an 82-byte line with its
// terminator in the original layout); longer texts are cut.
inline constexpr std::size_t max_item_text = 81;

// The list's own option texts, made from texts with a '>' before the
// hot-key letter.
struct OptionTexts {
    std::vector<std::string> texts;     // display texts: a blank, the text without '>', a blank
    std::vector<std::uint8_t> enabled;  // 1 = enabled; a caller may clear entries
    std::vector<std::uint8_t> hot_pos;  // index of the hot-key letter in the display text, 0 = none
};

// The caller's list of names, which must outlive the list; item 1 is its first text.
using CallerNames = std::reference_wrapper<const console::NameList>;

// Returns the text of item `item` (1..count). The list does not own what the
// provider refers to.
using TextProvider = std::function<std::string(std::int32_t item)>;

using ItemSource = std::variant<OptionTexts, CallerNames, TextProvider>;

// The eight colours of a list, by role.
struct ListColours {
    console::Colour paper = console::Colour::black;          // area and items not highlighted
    console::Colour ink = console::Colour::light_grey;       // enabled item, not highlighted
    console::Colour hl_paper = console::Colour::light_grey;  // highlighted item's background
    console::Colour hl_ink = console::Colour::black;         // highlighted enabled item
    console::Colour hot_ink = console::Colour::green;        // hot-key letter of an enabled item
    console::Colour hl_hot_ink = console::Colour::green;     // ... of the highlighted enabled item
    console::Colour disabled_ink = console::Colour::red;     // disabled item, highlighted or not
    console::Colour marker_ink = console::Colour::red;       // marker rows of a scrolling list
};

struct OptionList {
    ListKind kind = ListKind::bar;
    base::CellRect area;  // the page cells of the list
    ListColours colours;
    ItemSource items;
    std::int32_t count = 0;
    // Extra keys that accept like Enter / cancel like Esc; empty when none.
    std::vector<console::KeyCode> accept_keys;
    std::vector<console::KeyCode> cancel_keys;
    // Bars only: the page column where each item's display text starts.
    std::vector<std::uint8_t> columns;
};

// A list of the given option texts (at least one; a bar needs two).
OptionList option_list_create(ListKind kind, const base::CellRect& area,
                              std::span<const std::string_view> texts);
// A column of the caller's names, which must outlive the list.
OptionList option_list_create(ListKind kind, const base::CellRect& area,
                              const console::NameList& names);
// A column of `count` items whose texts come from the provider.
OptionList option_list_create(ListKind kind, const base::CellRect& area, std::int32_t count,
                              TextProvider provider);

// The list's option texts; null for the other sources.
const OptionTexts* option_texts(const OptionList& list);
OptionTexts* option_texts(OptionList& list);

// The display text of item 1..count, whatever the source, cut to max_item_text.
std::string option_list_item_text(const OptionList& list, std::int32_t item);

// True when the item can be chosen: always for names and provider texts.
bool option_list_item_enabled(const OptionList& list, std::int32_t item);

// The keys a runner accepts besides Enter and Esc: the base keys in order,
// then the lower- and upper-case form of every item's hot-key letter that is
// not a blank.
std::vector<console::KeyCode> build_accepted_keys(const OptionList& list,
                                                  std::span<const console::KeyCode> base);

// The item (1..count) whose hot-key letter matches the key, both folded to
// upper case; the lowest such item, or 0 when none.
std::int32_t find_hot_key_item(const OptionList& list, console::KeyCode key);

}  // namespace menus
