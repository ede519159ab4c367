/*
 * Prints one line of facts for each font file on the command line. The shorter run_info hands
 * std::cin to the longer one, which checks the arguments, lets describe_font read each file in
 * turn and has facts_line word the result. Errors in the command line end the run before the loop
 * over the files starts, while a file that fails is reported and the loop goes on.
 */
#include "fonttool/info.h"

#include <iostream>

#include "fonttool/exit_status.h"
#include "fonttool/file_io.h"
#include "fonttool/font_input.h"

namespace fonttool {

const char* const info_help =
    "Usage: marbeta-font info [OPTIONS] FILE...\n"
    "For each font file: the format found, the codes it holds, its size in bytes and\n"
    "how many of its characters are not blank; for a QL font whether its header and\n"
    "its length agree. A QL range that runs past 255 on to 0 is told in the QL's\n"
    "order: codes 200-39 are 200-255 and then 0-39. '-' reads standard input.\n"
    "\n"
    "Options (as for convert, so that info tells what convert would read):\n";

namespace {

std::string facts_line(const std::string& file, const FontFacts& facts) {
    // A range that runs past 255 reads in the QL's order ("codes 200-39")
    // and says so, since the header alone would not tell a reader.
    const bool wraps = facts.last_code < facts.first_code;
    // First 200 and last 39 make wraps true and give "codes 200-39 (96 characters, on past 255 to
    // 0)": 56 characters up to 255 and 40 from 0.
    std::string line =
        file + ": " + facts.kind + ", codes " + std::to_string(facts.first_code) + "-" +
        std::to_string(facts.last_code) + " (" + std::to_string(facts.characters) + " characters" +
        (wraps ? ", on past 255 to 0" : "") + "), " + std::to_string(facts.file_size) + " bytes, " +
        std::to_string(facts.non_blank) + " not blank";
    if (!facts.remark.empty()) line += ", " + facts.remark;
    return line + "\n";
}

}  // namespace

int run_info(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    return run_info(args, std::cin, out, err);
}

int run_info(std::span<const std::string> args, std::istream& in, std::ostream& out,
             std::ostream& err) {
    const auto start = begin_verb(args, input_options, "info",
                                  std::string(info_help) + input_options_help, out, err);
    if (!start.arguments) return start.status;
    const Arguments& arguments = *start.arguments;
    const auto options = read_input_options(arguments);
    if (!options) return usage_failure(err, "info", options.error());
    if (arguments.files.empty())
        return usage_failure(err, "info", base::error("no font file given"));
    int status = exit_success;
    for (const std::string& file : arguments.files) {
        const std::string name = shown_name(file, false);
        const auto facts = describe_font(file, *options, in);
        if (facts) {
            out << facts_line(name, *facts);
        } else {
            // Sends out the lines of the earlier files first, so that the error stands in its
            // place among them when both streams reach one terminal.
            out.flush();
            report_file_error(err, name, facts.error().message);
            // Stays set: a later file that reads well does not bring the status back to success.
            status = exit_file_failed;
        }
    }
    return status;
}

}  // namespace fonttool
