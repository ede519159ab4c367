/*
 * Reports on each font named on the command line, one printed line per finding. The longer
 * run_check does the work: begin_verb parses the arguments, load_font reads a file, finding_lines
 * turns the result of check_font into sentences, and the loop puts the file's name before them.
 * Findings go to `out` and read errors to `err`. A file that fails does not stop the rest, so the
 * exit status is decided after the loop from two flags.
 */
#include "fonttool/check.h"

#include <iostream>

#include "fontformats/ql_charset.h"
#include "fonttool/exit_status.h"
#include "fonttool/file_io.h"
#include "fonttool/font_input.h"
#include "qlscreen/ql_font_check.h"
#include "qlscreen/ql_text.h"
#include "text/utf8.h"

namespace fonttool {

const char* const check_help =
    "Usage: marbeta-font check [OPTIONS] FONT...\n"
    "Lists what the QL will not show of each font as it is drawn:\n"
    "  - characters with pixels in columns 6 and 7, which the QL does not draw at\n"
    "    CSIZE widths 0 and 2 (width 0 is the default);\n"
    "  - a glyph on code 10, which PRINT takes as a newline and never shows;\n"
    "  - for a partial font, the codes it does not hold: the QL draws them from the\n"
    "    second font of CHAR_USE, or as that font's first character. A range that\n"
    "    runs past 255 goes on at 0 (header C8 5F holds 200-255 and then 0-39), and\n"
    "    its first character is that of its first code.\n"
    "'-' reads standard input.\n"
    "\n"
    "Options:\n"
    "  --strict         exit with status 1 when anything is listed\n";

namespace {

constexpr OptionSpec check_options[] = {{"--strict", OptionSpec::Kind::flag}};

// "77 (M)"; a code without a character of its own is its number alone.
std::string named_code(std::uint8_t code) {
    // to_string takes the code as an int, so 77 gives "77" and not the letter M.
    std::string text = std::to_string(code);
    const auto character = fontformats::unicode_of_ql(code);
    // A space would show as an empty pair of brackets, so it too is left as its number.
    if (!character || *character == ' ') return text;
    return text + " (" + platform::utf8_of(*character) + ")";
}

// An empty result means there is nothing to report; run_check relies on that for its "nothing to
// report" line and for --strict.
std::vector<std::string> finding_lines(const font::QlFont& font) {
    const qlscreen::FontCheck check = qlscreen::check_font(font);
    std::vector<std::string> lines;
    if (!check.right_column_codes.empty()) {
        std::string line =
            std::to_string(check.right_column_codes.size()) +
            (check.right_column_codes.size() == 1 ? " character has" : " characters have") +
            " pixels in columns 6-7, which the QL does not draw at CSIZE widths "
            "0 and 2 (the default):";
        for (const std::uint8_t code : check.right_column_codes) line += " " + named_code(code);
        lines.push_back(line);
    }
    if (check.code_10_drawn)
        lines.push_back("code 10 has a glyph, which PRINT never shows: it starts a new line");
    if (!check.missing_codes.empty())
        lines.push_back("codes " + qlscreen::describe_ranges(check.missing_codes) +
                        " are not in the font: the QL draws them from the second font of "
                        "CHAR_USE, or as its first character (with this font alone, code " +
                        std::to_string(font.first_code) + ")");
    return lines;
}

}  // namespace

int run_check(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    return run_check(args, std::cin, out, err);
}

int run_check(std::span<const std::string> args, std::istream& in, std::ostream& out,
              std::ostream& err) {
    // Without arguments begin_verb has already settled the run, and its status is passed on.
    const auto start = begin_verb(args, check_options, "check", check_help, out, err);
    if (!start.arguments) return start.status;
    const Arguments& arguments = *start.arguments;
    if (arguments.files.empty())
        return usage_failure(err, "check", base::error("no font file given"));
    bool failed = false, found = false;
    for (const std::string& file : arguments.files) {
        const std::string name = shown_name(file, false);
        // The default InputOptions name no format and carry the default placement, as check takes
        // no reading options.
        const auto loaded = load_font(file, InputOptions{}, in);
        if (!loaded) {
            // Flushed first so that, where both streams reach one terminal, the error follows the
            // findings of the files before it.
            out.flush();
            report_file_error(err, name, loaded.error().message);
            failed = true;
            continue;
        }
        const auto lines = finding_lines(loaded->font);
        for (const std::string& line : lines) out << name << ": " << line << '\n';
        if (lines.empty()) out << name << ": nothing to report\n";
        found = found || !lines.empty();
    }
    // A failed file counts with or without --strict, so it is tested before the findings.
    if (failed) return exit_file_failed;
    return found && arguments.has("--strict") ? exit_file_failed : exit_success;
}

}  // namespace fonttool
