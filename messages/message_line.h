// The message line: page rows 22 and 23, on which the editor asks its yes/no
// questions, shows wait notices, errors and notices, and the key help of the
// interaction that runs.
#pragma once

#include <string_view>

#include "console/colour.h"

namespace messages {

// Paints both rows of the message line in the colour.
void clear_message_line(console::Colour colour = console::Colour::black);
// True for yes (Enter, s, S), false for no (Esc, n, N).
bool ask_yes_no(std::string_view question);
void show_wait_notice(std::string_view text);
void show_error(std::string_view text);
void show_notice(std::string_view text);
void show_key_help(std::string_view line1, std::string_view line2);
[[noreturn]] void fatal_stop(std::string_view text);

}  // namespace messages
