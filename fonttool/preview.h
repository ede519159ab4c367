// marbeta-font preview FONT [FONT2] OUT: the QL screen that a program
// printing with the fonts would show, as the QL's screen dump (.scr) or as
// a picture (.png).
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace fonttool {

extern const char* const preview_help;

int run_preview(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// The same with standard input given (for a FONT or a --text-file "-").
int run_preview(std::span<const std::string> args, std::istream& in, std::ostream& out,
                std::ostream& err);

}  // namespace fonttool
