// The command line: marbeta [OPTIONS] [CONFIG-FILE]. The first argument that
// is not an option names the configuration file and later ones are ignored;
// "--" ends the options.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "platform/host_factory.h"

namespace shell {

// Exit status for a bad command line or an unusable key script.
inline constexpr int exit_bad_usage = 64;

struct CommandLine {
    enum class Action { run, show_help, show_version };
    Action action = Action::run;
    platform::HostOptions host;                     // how to run (Action::run)
    std::optional<std::string> configuration_file;  // the first non-option argument
    std::string font_file;                          // --font: read at start; empty: none
};

// Reads the arguments that follow the program's name; the error says what
// is wrong with them ("unknown option --bogus").
base::Result<CommandLine> parse_command_line(const std::vector<std::string>& arguments);

std::string usage_text();
std::string version_text();

}  // namespace shell
