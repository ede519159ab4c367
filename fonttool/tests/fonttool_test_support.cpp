/*
 * Runs the tool inside the test process or through the shell, and gives back what it printed and
 * its status. Calling the verbs' functions directly lets a test supply standard input as a string,
 * and string streams catch both outputs.
 */
#include "fonttool/tests/fonttool_test_support.h"

#include <sys/wait.h>

#include <cstdlib>

#include "fonttool/check.h"
#include "fonttool/convert.h"
#include "fonttool/info.h"
#include "fonttool/preview.h"

namespace fonttool_test {

ToolRun run_tool(std::vector<std::string> args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    ToolRun run;
    // The verbs that read standard input; the others take the table's way.
    const auto verb_args = std::span(args).subspan(args.empty() ? 0 : 1);
    if (!args.empty() && args[0] == "convert") {
        run.status = fonttool::run_convert(verb_args, in, out, err);
    } else if (!args.empty() && args[0] == "info") {
        run.status = fonttool::run_info(verb_args, in, out, err);
    } else if (!args.empty() && args[0] == "preview") {
        run.status = fonttool::run_preview(verb_args, in, out, err);
    } else if (!args.empty() && args[0] == "check") {
        run.status = fonttool::run_check(verb_args, in, out, err);
    } else {
        // Takes an empty command line, the general options, help and unknown verbs. The input is
        // not passed on here.
        run.status = fonttool::run_marbeta_font(args, out, err);
    }
    run.out = out.str();
    run.err = err.str();
    return run;
}

std::string bytes_text(const std::vector<std::uint8_t>& bytes) {
    // Built from the range, so zero bytes are kept.
    return std::string(bytes.begin(), bytes.end());
}

int shell(const std::string& command) {
    const int raw = std::system(command.c_str());
    // The raw value is a wait status, so a command killed by a signal gives -1.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace fonttool_test
