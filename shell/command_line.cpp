/*
 * Turns the program's arguments into one CommandLine in a single pass, and supplies the help and
 * version texts. Each option name goes through two small lookups that return a pointer to the
 * setting it fills, so the loop stores flags and file names without knowing which option it has;
 * --help, --version and --scale are handled in the loop itself. The first mistake ends the pass
 * with an error. Rules that join several options are checked after the loop, so the order of the
 * arguments does not affect them.
 */
#include "shell/command_line.h"

#include <charconv>
#include <string>
#include <string_view>

#include "host/command_arguments.h"
#include "marbeta/version.h"

namespace shell {
namespace {

// The largest window scale accepted: beyond it no desktop has room.
constexpr int largest_scale = 16;

// The window scale of "--scale TEXT": a whole number from 1 to largest_scale.
base::Result<int> parse_scale(std::string_view text) {
    // Stays 0 when no digits are read or the number overflows an int; the status check refuses
    // both cases.
    int scale = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), scale);
    // The whole text must be used up: "2x" stops at the x and is refused. "-1" is read as a number
    // but fails the range, while "08" passes as 8.
    if (status == std::errc{} && end == text.data() + text.size() && scale >= 1 &&
        scale <= largest_scale)
        return scale;
    return base::error("option --scale needs a whole number from 1 to " +
                       std::to_string(largest_scale) + ", not '" + std::string(text) + "'");
}

// The options that stand alone, and the setting each one switches on.
bool* flag_option(std::string_view name, platform::HostOptions& host, bool& headless) {
    // Points at the parser's local variable, not a field of host, because --headless can only be
    // judged once --keys has been seen.
    if (name == "--headless") return &headless;
    if (name == "--no-graphics") return &host.no_graphics;
    if (name == "--fullscreen") return &host.fullscreen;
    return nullptr;
}

// The options that name a file, and where the name goes.
std::string* file_option(std::string_view name, CommandLine& command) {
    // The pointers lead into the command being built, so they hold only while that object lives; a
    // repeated option overwrites the earlier name.
    if (name == "--keys") return &command.host.key_script_path;
    if (name == "--screenshot") return &command.host.screenshot_path;
    if (name == "--sound-log") return &command.host.sound_log_path;
    if (name == "--font") return &command.font_file;
    return nullptr;
}

}  // namespace

base::Result<CommandLine> parse_command_line(const std::vector<std::string>& arguments) {
    CommandLine result;
    platform::HostOptions& host = result.host;
    bool headless = false;
    platform::ArgumentReader reader(arguments);
    while (const auto word = reader.next()) {
        if (!word->is_option) {
            // Tests whether a name is present, not whether it has text, so an empty first word
            // still takes the place.
            if (!result.configuration_file) result.configuration_file = word->text;
            continue;
        }
        const std::string& name = word->text;
        const bool help = name == "--help";
        bool* const flag = flag_option(name, host, headless);
        if (help || name == "--version" || flag) {
            // A value joined to a standing-alone option is an error, so it is not silently
            // dropped.
            if (word->attached) return base::error("option " + name + " takes no value");
            if (!flag) {
                result.action =
                    help ? CommandLine::Action::show_help : CommandLine::Action::show_version;
                // Returns at once: later arguments are not examined and the --headless rules are
                // skipped, so "--headless --help" gives the help without --keys.
                return result;
            }
            *flag = true;
            continue;
        }
        std::string* const file = file_option(name, result);
        // Comes before the value is fetched, so a misspelt option is reported as unknown and not
        // as lacking a value.
        if (!file && name != "--scale") return base::error("unknown option " + name);
        // A desktop starting the program without a file drops the entry's %f
        // and leaves a bare --font at the end: no font to open.
        if (name == "--font" && !word->attached && reader.at_end()) continue;
        const std::optional<std::string> given = reader.value_of(*word);
        if (!given) return base::error("option " + name + " needs a value");
        if (file) {
            *file = *given;
            continue;
        }
        const base::Result<int> scale = parse_scale(*given);
        if (!scale) return scale.error();
        host.scale = *scale;
    }
    if (headless) {
        // An empty path counts as no --keys at all.
        if (host.key_script_path.empty()) return base::error("option --headless needs --keys FILE");
        host.kind = platform::HostOptions::Kind::headless;
    } else if (!host.sound_log_path.empty()) {
        return base::error("option --sound-log works only with --headless");
    }
    return result;
}

// Kept by hand: a new option needs a line here as well as in the lookups or the loop, and the 64
// must agree with exit_bad_usage.
std::string usage_text() {
    return "Usage: marbeta [OPTIONS] [CONFIG-FILE]\n"
           "Editor for the bitmap fonts of the Sinclair QL.\n"
           "Without CONFIG-FILE, Mbta.cnf in the current directory is read when it exists.\n"
           "\n"
           "  --help                 print this help and exit\n"
           "  --version              print the version and exit\n"
           "  --headless             run without a window; needs --keys\n"
           "  --keys FILE            read keys from a key script (in the window: first the\n"
           "                         script, then the keyboard)\n"
           "  --font FILE            read the font FILE once the main screen is up, as\n"
           "                         Fichero, Leer would, and make it the current file\n"
           "  --screenshot FILE.png  write the graphics screen when the run ends\n"
           "  --sound-log FILE       headless: write every tone as 'FREQUENCY Hz MILLISECONDS ms'\n"
           "  --no-graphics          behave as on a PC without a graphics screen\n"
           "  --scale N              enlarge the window by the whole factor N\n"
           "  --fullscreen           start in full screen (Alt+Enter toggles it)\n"
           "  --                     end of the options\n"
           "\n"
           "Exit status: 0 after the quit question, 1 without a graphics screen,\n"
           "3 when a headless key script ran out, 64 for a bad command line or key script.\n";
}

std::string version_text() {
    return "marbeta " + std::string(marbeta::version) + "\n";
}

}  // namespace shell
