// The one-line text entry field: edits a short text in a fixed field with
// insert and overwrite, shows the editing keys on the message line and, at
// its right end, whether typing inserts and whether Caps Lock is on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/box_chars.h"
#include "console/colour.h"
#include "console/layout.h"

namespace messages {

// Where the field stands and how many characters it holds.
struct TextField {
    base::CellPoint at;         // the first of the field's cells, one row of them
    std::uint8_t capacity = 1;  // the most characters, one cell each
    console::Colour paper = console::Colour::black;
    console::Colour ink = console::Colour::light_grey;
};

// Edits a copy of `initial` (cut to the capacity). Returns the edited text
// on Enter, nothing on Esc.
std::optional<std::string> edit_text(std::string_view initial, const TextField& field);

// A horizontal rule (top == bottom) and/or a vertical one (left == right) of
// the frames' box characters in the style.
void draw_rule(console::FrameLine style, const base::CellRect& cells, console::Colour paper,
               console::Colour ink);

}  // namespace messages
