// The configuration file: an optional text file read at start-up that sets
// the user options. Lines hold a key and a value ("Sonido S");
// a line whose first non-blank character is '*' is a comment, and "//"
// starts a remark. Nothing is ever written back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fileaccess/file_access.h"

namespace shell {

// The room of one line: a longer line is read in pieces of this many
// characters, each piece taken and numbered as a line of its own.
inline constexpr std::size_t config_line_room = 511;

// The largest configuration file read: far more than three options need.
// A longer file is refused as one that cannot be read.
inline constexpr std::uint64_t largest_config_bytes = std::uint64_t{1} << 20;

// The open configuration file and the number of lines read from it so far,
// counted wide enough for every line of the largest file read.
struct ConfigReader {
    fileaccess::OpenFile file;
    std::uint32_t line_count = 0;
};
static_assert(largest_config_bytes < UINT32_MAX);

// Reads the whole file and sets the flags of the user options
// (shell/user_options.h); reports a file that cannot be opened and every
// unrecognised key on the message line.
void read_configuration(std::string_view file_name);
// Opens the file as text for reading; nothing (after the message) when it
// cannot be opened.
std::optional<ConfigReader> open_config_reader(std::string_view file_name);
// The next line that is not a comment, without its remark and trailing
// white space; nullopt at the end of the file. Counts every line read.
std::optional<std::string> next_config_line(ConfigReader& reader);
// One line of at most config_line_room characters without its line feed;
// nullopt at the end of the file or on a read error.
std::optional<std::string> read_text_line(fileaccess::OpenFile& file);

// The same for a file named by the host, as a command line names it: the
// path is opened as it is, and the messages show it converted for the
// screen (a character code page 437 lacks shown as '?').
void read_host_configuration(const std::string& host_path);

// The configuration of start-up: the file named by the first argument of
// the command line, reported when it cannot be read; without an argument
// Mbta.cnf of the current directory if it exists, and nothing otherwise.
void configure_from_command_line(const std::optional<std::string>& argument);

}  // namespace shell
