// marbeta-font check FONT...: what a QL user must know before using a font
// with CHAR_USE, for font projects to run in their own checks.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace fonttool {

extern const char* const check_help;

// One line per finding on `out` (or one saying there is none). Status 0;
// with --strict, 1 when anything was found; 1 for a file that cannot be read.
int run_check(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int run_check(std::span<const std::string> args, std::istream& in, std::ostream& out,
              std::ostream& err);

}  // namespace fonttool
