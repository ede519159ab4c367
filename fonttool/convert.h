// marbeta-font convert IN OUT: reads a font in one format and writes it in
// another, nothing being written when the input fails.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace fonttool {

extern const char* const convert_help;

int run_convert(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// The same with standard input given (for IN "-").
int run_convert(std::span<const std::string> args, std::istream& in, std::ostream& out,
                std::ostream& err);

}  // namespace fonttool
