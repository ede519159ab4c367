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
    "its length agree. '-' reads standard input.\n"
    "\n"
    "Options (as for convert, so that info tells what convert would read):\n";

namespace {

std::string facts_line(const std::string& file, const FontFacts& facts) {
    std::string line = file + ": " + facts.kind + ", codes " + std::to_string(facts.first_code) +
                       "-" + std::to_string(facts.last_code) + " (" +
                       std::to_string(facts.characters) + " characters), " +
                       std::to_string(facts.file_size) + " bytes, " +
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
    int status = exit_success;
    const auto arguments = begin_verb(
        args, input_options, "info", std::string(info_help) + input_options_help, out, err, status);
    if (!arguments) return status;
    std::string error;
    std::optional<fontformats::FileFormat> from;
    Placement placement;
    if (!read_input_options(*arguments, from, placement, error)) {
        report_usage_error(err, "info", error);
        return exit_usage;
    }
    if (arguments->files.empty()) {
        report_usage_error(err, "info", "no font file given");
        return exit_usage;
    }
    for (const std::string& file : arguments->files) {
        const std::string name = shown_name(file, false);
        const auto facts = describe_font(file, from, placement, in);
        if (facts) {
            out << facts_line(name, *facts);
        } else {
            out.flush();
            report_file_error(err, name, facts.error().message);
            status = exit_file_failed;
        }
    }
    return status;
}

}  // namespace fonttool
