// The verbs of marbeta-font, git-like: "marbeta-font VERB [OPTIONS] FILE...".
// Every verb is a function over its arguments (those after the verb) that
// writes its output and its messages to the streams it is given and returns
// the exit status; the executable only hands it the command line.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace fonttool {

using VerbFunction = int (*)(std::span<const std::string> args, std::ostream& out,
                             std::ostream& err);

struct Verb {
    std::string_view name;
    std::string_view summary;  // one line for the program's help
    VerbFunction run;
};

// Every verb, in the order the program's help lists them.
std::span<const Verb> verb_table();
// The verb of that name, or null.
const Verb* find_verb(std::string_view name);

// The whole command line after the program's name: a verb and its
// arguments, or --help, --version, "help VERB".
int run_marbeta_font(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// The program's help, listing the verbs, and its version line.
std::string program_help();
std::string program_version();

}  // namespace fonttool
