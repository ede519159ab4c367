// marbeta-font info FILE...: for each file, its format, the codes it
// holds, its size and how many of its characters have ink.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace fonttool {

extern const char* const info_help;

// One line per file on `out`; a file that is not a font gives its error on
// `err` and status 1, after the other files have been told.
int run_info(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int run_info(std::span<const std::string> args, std::istream& in, std::ostream& out,
             std::ostream& err);

}  // namespace fonttool
