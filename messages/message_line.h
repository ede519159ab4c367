// The message line: page rows 22 and 23, on which the editor asks its yes/no
// questions, shows wait notices, errors and notices, and the key help of the
// interaction that runs.
#pragma once

#include <cstdint>
#include <string_view>

namespace messages {

void clear_message_line(std::uint8_t colour);
std::uint8_t ask_yes_no(std::string_view question);
void show_wait_notice(std::string_view text);
void show_error(std::string_view text);
void show_notice(std::string_view text);
void show_key_help(std::string_view line1, std::string_view line2);
[[noreturn]] void fatal_stop(std::string_view text);

}  // namespace messages
