// The one-line text entry field: edits a short text in a fixed field with
// insert and overwrite, shows the editing keys on the message line and, at
// its right end, whether typing inserts and whether Caps Lock is on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace messages {

// Edits a copy of `initial` (at most max_length characters) in the cells of
// `row`, columns column..column + max_length - 1. Returns the edited text on
// Enter, the initial text on Esc; console::last_key tells which (13 or 27).
std::string edit_text(std::string_view initial, std::uint8_t max_length, int row, int column,
                      std::uint8_t background, std::uint8_t foreground);

// A horizontal rule (top == bottom) and/or a vertical one (left == right) of
// box characters: style 0 single (196, 179), style 1 double (205, 186).
void draw_rule(std::uint8_t style, int top, int left, int bottom, int right,
               std::uint8_t background, std::uint8_t foreground);

}  // namespace messages
