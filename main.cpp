// The entry point: reads the command line, starts the host it asks for and
// runs the program.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host_factory.h"
#include "shell/command_line.h"
#include "shell/driver.h"

int main(int argc, char** argv) {
    const auto parsed = shell::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed) {
        std::fprintf(stderr, "marbeta: %s\nTry 'marbeta --help' for more information.\n",
                     parsed.error().message.c_str());
        return shell::exit_bad_usage;
    }
    const shell::CommandLine& command = *parsed;
    switch (command.action) {
        case shell::CommandLine::Action::show_help:
            std::fputs(shell::usage_text().c_str(), stdout);
            return 0;
        case shell::CommandLine::Action::show_version:
            std::fputs(shell::version_text().c_str(), stdout);
            return 0;
        case shell::CommandLine::Action::run:
            break;
    }
    if (const auto started = platform::start_host(command.host); !started) {
        std::fprintf(stderr, "marbeta: %s\n", started.error().message.c_str());
        return shell::exit_bad_usage;
    }
    const int status = shell::run_program(command.configuration_file, command.font_file);
    platform::stop_host();
    // Through exit rather than a return: in the browser main has long given
    // control back to the page (its waits), and only exit ends the program.
    std::exit(platform::final_status(status));
}
