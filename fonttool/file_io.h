// The font tool's files: whole files read into memory, outputs saved
// through the editor's safe save (a temporary file renamed over the target
// only when everything was written), "-" for standard input or output, and
// the one-line error messages.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "fontformats/font_decoding.h"

namespace fonttool {

// The program's name at the start of every message.
inline constexpr std::string_view program_name = "marbeta-font";

// The largest input read, the bound the editor keeps too.
inline constexpr std::size_t largest_input_bytes = fontformats::largest_font_bytes;

// "marbeta-font: FILE: WHAT" and a line end.
void report_file_error(std::ostream& err, std::string_view file, std::string_view what);
// "marbeta-font: WHAT", the hint to the verb's help, and a line end.
void report_usage_error(std::ostream& err, std::string_view verb, std::string_view what);

// The name a file goes by in messages: "standard input" or "standard
// output" for "-".
std::string shown_name(std::string_view path, bool output);

// The whole file (a host path, or "-" for `in`); an error saying what is
// wrong (missing, a directory, unreadable, too large).
base::Result<std::vector<std::uint8_t>> read_input(const std::string& path, std::istream& in);
// Saves the bytes as the file (or writes them to `out` for "-"); the target
// is replaced only when the whole save succeeded.
base::Result<void> write_output(const std::string& path, std::span<const std::uint8_t> bytes,
                                std::ostream& out);

}  // namespace fonttool
