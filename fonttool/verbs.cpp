/*
 * Picks the verb named by the first argument and runs it with the arguments that follow. One
 * constant table ties each name to its summary and its function; both the lookup and the help
 * listing read it, so an entry added there can be run and is listed without further changes. The
 * options that belong to the program itself are tried before the table, and the status a verb
 * returns is passed on unchanged.
 */
#include "fonttool/verbs.h"

#include <array>
#include <ostream>

#include "fonttool/arguments.h"
#include "fonttool/check.h"
#include "fonttool/convert.h"
#include "fonttool/exit_status.h"
#include "fonttool/file_io.h"
#include "fonttool/info.h"
#include "fonttool/preview.h"
#include "marbeta/version.h"

namespace fonttool {

namespace {

// Callers keep pointers and spans into this table, which stay valid because it lives as long as
// the program.
constexpr std::array verbs{
    Verb{"info", "tell the format, range and size of font files", run_info},
    Verb{"convert", "convert a font between QL, C text, BDF, PSF and PNG", run_convert},
    Verb{"preview", "draw fonts on a QL screen, as its screen dump or a picture", run_preview},
    Verb{"check", "list what the QL will not show of a font", run_check},
};

}  // namespace

std::span<const Verb> verb_table() {
    return verbs;
}

const Verb* find_verb(std::string_view name) {
    for (const Verb& verb : verbs)
        if (verb.name == name) return &verb;
    return nullptr;
}

std::string program_help() {
    std::string text =
        "Usage: marbeta-font VERB [OPTIONS] FILE...\n"
        "Converts Sinclair QL fonts of any range to and from the formats of other font\n"
        "tools, and tells what a font file holds.\n"
        "\n"
        "Verbs:\n";
    for (const Verb& verb : verbs) {
        std::string name(verb.name);
        // Pads to a column of 10, so "info" gets six spaces; a longer name would be cut here.
        name.resize(10, ' ');
        text += "  " + name + std::string(verb.summary) + "\n";
    }
    text +=
        "\n"
        "  --help        print this help and exit ('marbeta-font VERB --help' for a verb)\n"
        "  --version     print the version and exit\n"
        "\n"
        "Exit status: 0 on success, 1 when a file cannot be read or written,\n"
        "64 for a bad command line.\n";
    return text;
}

std::string program_version() {
    return std::string(program_name) + " " + std::string(marbeta::version) + "\n";
}

int run_marbeta_font(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    // Must come first: front() on an empty span is undefined.
    if (args.empty()) return usage_failure(err, "", base::error("no verb given"));
    const std::string& first = args.front();
    if (first == "--help" || first == "-h") {
        out << program_help();
        return exit_success;
    }
    if (first == "--version") {
        out << program_version();
        return exit_success;
    }
    // "help VERB" is "VERB --help", as git has it.
    if (first == "help") {
        if (args.size() == 1) {
            out << program_help();
            return exit_success;
        }
        // Words after the verb's name are ignored: "help info x" acts as "info --help".
        const Verb* verb = find_verb(args[1]);
        if (!verb) return usage_failure(err, "", base::error("unknown verb '" + args[1] + "'"));
        const std::array<std::string, 1> help_argument{"--help"};
        return verb->run(help_argument, out, err);
    }
    const Verb* verb = find_verb(first);
    if (!verb)
        return usage_failure(err, "",
                             base::error(first.starts_with("-") ? "unknown option " + first
                                                                : "unknown verb '" + first + "'"));
    // For "info a b" the verb gets "a" and "b"; for a lone "info", an empty span.
    return verb->run(args.subspan(1), out, err);
}

}  // namespace fonttool
