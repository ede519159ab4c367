#include "fonttool/preview.h"

#include <iostream>
#include <optional>
#include <vector>

#include "fonttool/exit_status.h"
#include "fonttool/file_io.h"
#include "fonttool/font_input.h"
#include "platform/png_image.h"
#include "qlscreen/ql_chart.h"
#include "qlscreen/ql_picture.h"
#include "qlscreen/ql_screen.h"
#include "qlscreen/ql_text.h"

namespace fonttool {

namespace {

// A screen shows some two thousand characters; a text far longer is a
// mistaken file, and printing it all would take seconds.
constexpr std::size_t largest_text_bytes = 256u << 10;

}  // namespace

const char* const preview_help =
    "Usage: marbeta-font preview [OPTIONS] FONT [FONT2] OUT\n"
    "Shows the fonts as a QL draws them: a 512 x 256 screen with one window over it,\n"
    "the fonts attached as CHAR_USE #ch,FONT,FONT2 attaches them (with one font, it\n"
    "is both). A code that neither font holds shows the first character of FONT2.\n"
    "OUT is the QL's screen dump (.scr, 32768 bytes: LBYTES name,131072 on the QL)\n"
    "or a picture of the screen (.png); '-' writes standard output (give --to).\n"
    "\n"
    "What is printed (one of them):\n"
    "  --chart          every code but 10 in a grid, each after a CURSOR (the default)\n"
    "  --text TEXT      the text, UTF-8 mapped to the QL's character set; a line end\n"
    "                   starts a new line, as code 10 does\n"
    "  --text-file FILE the file's bytes as the codes ('-' reads standard input)\n"
    "\n"
    "Options:\n"
    "  --mode M         MODE 4 or 8 (default 4)\n"
    "  --csize W,H      CSIZE width 0-3 and height 0-1 (default 0,0)\n"
    "  --ink N          INK colour 0-7 (default 7)\n"
    "  --paper N        PAPER colour 0-7, filling the cleared window (default 0)\n"
    "  --strip N        STRIP colour 0-7, behind each character (default the paper)\n"
    "  --to FORMAT      write OUT as scr or png whatever its name\n";

namespace {

constexpr OptionSpec preview_options[] = {
    {"--mode", OptionSpec::Kind::value},      {"--csize", OptionSpec::Kind::value},
    {"--ink", OptionSpec::Kind::value},       {"--paper", OptionSpec::Kind::value},
    {"--strip", OptionSpec::Kind::value},     {"--text", OptionSpec::Kind::value},
    {"--text-file", OptionSpec::Kind::value}, {"--chart", OptionSpec::Kind::flag},
    {"--to", OptionSpec::Kind::value},
};

enum class Output { dump, picture };

// Everything the command line says, checked before any file is read.
struct PreviewSettings {
    std::vector<std::string> fonts;
    std::string output;
    Output format = Output::picture;
    qlscreen::ScreenMode mode = qlscreen::ScreenMode::mode4;
    qlscreen::CharSize size;
    qlscreen::QlColour ink = qlscreen::QlColour::white;
    qlscreen::QlColour paper = qlscreen::QlColour::black;
    std::optional<qlscreen::QlColour> strip;
    std::optional<std::vector<std::uint8_t>> text_codes;  // --text
    std::optional<std::string> text_file;
};

bool read_colour(const Arguments& arguments, std::string_view option,
                 std::optional<qlscreen::QlColour>& colour, std::string& error) {
    const auto value = arguments.value(option);
    if (!value) return true;
    const auto number = parse_number(*value, 0, qlscreen::ql_colour_count - 1);
    if (!number) {
        error =
            "option " + std::string(option) + " needs a colour from 0 to 7, not '" + *value + "'";
        return false;
    }
    colour = static_cast<qlscreen::QlColour>(*number);
    return true;
}

std::optional<Output> output_format(const std::string& path, const Arguments& arguments,
                                    std::string& error) {
    if (const auto name = arguments.value("--to")) {
        if (*name == "scr") return Output::dump;
        if (*name == "png") return Output::picture;
        error = "option --to needs scr or png, not '" + *name + "'";
        return std::nullopt;
    }
    if (path.ends_with(".scr")) return Output::dump;
    if (path.ends_with(".png")) return Output::picture;
    error = path == "-" ? "writing to standard output needs --to scr or --to png"
                        : "OUT must end in .scr or .png, not '" + path + "'; or give --to";
    return std::nullopt;
}

bool read_screen_options(const Arguments& arguments, PreviewSettings& settings,
                         std::string& error) {
    if (const auto mode = arguments.value("--mode")) {
        if (*mode != "4" && *mode != "8") {
            error = "option --mode needs 4 or 8, not '" + *mode + "'";
            return false;
        }
        settings.mode = *mode == "8" ? qlscreen::ScreenMode::mode8 : qlscreen::ScreenMode::mode4;
    }
    if (const auto csize = arguments.value("--csize")) {
        const auto comma = csize->find(',');
        const auto width = parse_number(csize->substr(0, comma), 0, 3);
        const auto height = comma == std::string::npos
                                ? std::nullopt
                                : parse_number(csize->substr(comma + 1), 0, 1);
        if (!width || !height) {
            error =
                "option --csize needs W,H with W from 0 to 3 and H 0 or 1, not '" + *csize + "'";
            return false;
        }
        settings.size = {static_cast<int>(*width), static_cast<int>(*height)};
    }
    std::optional<qlscreen::QlColour> ink, paper;
    if (!read_colour(arguments, "--ink", ink, error) ||
        !read_colour(arguments, "--paper", paper, error) ||
        !read_colour(arguments, "--strip", settings.strip, error))
        return false;
    settings.ink = ink.value_or(settings.ink);
    settings.paper = paper.value_or(settings.paper);
    return true;
}

bool read_text_options(const Arguments& arguments, PreviewSettings& settings, std::string& error) {
    const int given =
        arguments.has("--text") + arguments.has("--text-file") + arguments.has("--chart");
    if (given > 1) {
        error = "give only one of --chart, --text and --text-file";
        return false;
    }
    if (const auto text = arguments.value("--text")) {
        auto codes = qlscreen::ql_codes_of_utf8(*text);
        if (!codes.error.empty()) {
            error = "option --text: " + codes.error;
            return false;
        }
        settings.text_codes = std::move(codes.codes);
    }
    settings.text_file = arguments.value("--text-file");
    return true;
}

std::optional<PreviewSettings> read_settings(const Arguments& arguments, std::string& error) {
    PreviewSettings settings;
    const auto& files = arguments.files;
    if (files.size() < 2 || files.size() > 3) {
        error = files.size() < 2 ? "preview needs FONT and OUT"
                                 : "preview takes at most two fonts and one OUT";
        return std::nullopt;
    }
    settings.fonts.assign(files.begin(), files.end() - 1);
    settings.output = files.back();
    const auto format = output_format(settings.output, arguments, error);
    if (!format || !read_screen_options(arguments, settings, error) ||
        !read_text_options(arguments, settings, error))
        return std::nullopt;
    settings.format = *format;
    int from_standard_input = 0;
    for (const auto& font : settings.fonts) from_standard_input += font == "-";
    from_standard_input += settings.text_file == "-";
    if (from_standard_input > 1) {
        error = "only one of the inputs can be standard input";
        return std::nullopt;
    }
    return settings;
}

// The screen a QL program would leave: MODE, a window opened over the
// whole screen, PAPER, INK, CLS, STRIP, CHAR_USE and CSIZE, then the codes.
qlscreen::QlScreen draw_preview(const PreviewSettings& settings, std::vector<font::QlFont> fonts,
                                const std::optional<std::vector<std::uint8_t>>& codes) {
    qlscreen::QlScreen screen(settings.mode);
    screen.set_paper(settings.paper);
    screen.set_ink(settings.ink);
    screen.clear();
    screen.set_strip(settings.strip.value_or(settings.paper));
    font::QlFont second = fonts.size() > 1 ? std::move(fonts[1]) : fonts[0];
    screen.use_fonts(std::move(fonts[0]), std::move(second));
    screen.set_char_size(settings.size);
    if (codes) {
        screen.print(*codes);
    } else {
        qlscreen::print_chart(screen);
    }
    return screen;
}

}  // namespace

int run_preview(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    return run_preview(args, std::cin, out, err);
}

int run_preview(std::span<const std::string> args, std::istream& in, std::ostream& out,
                std::ostream& err) {
    int status = exit_success;
    const auto arguments =
        begin_verb(args, preview_options, "preview", preview_help, out, err, status);
    if (!arguments) return status;
    std::string error;
    const auto settings = read_settings(*arguments, error);
    if (!settings) {
        report_usage_error(err, "preview", error);
        return exit_usage;
    }
    // Every input is read before the output is opened, so that a bad one
    // leaves no output file behind.
    std::vector<font::QlFont> fonts;
    for (const std::string& file : settings->fonts) {
        auto loaded = load_font(file, std::nullopt, Placement{}, in);
        if (!loaded) {
            report_file_error(err, shown_name(file, false), loaded.error().message);
            return exit_file_failed;
        }
        fonts.push_back(std::move(loaded->font));
    }
    auto codes = settings->text_codes;
    if (settings->text_file) {
        codes = read_input(*settings->text_file, in, error);
        if (codes && codes->size() > largest_text_bytes) {
            codes.reset();
            error = "more than " + std::to_string(largest_text_bytes >> 10) +
                    " KiB of text, far more than a screen shows";
        }
        if (!codes) {
            report_file_error(err, shown_name(*settings->text_file, false), error);
            return exit_file_failed;
        }
    }
    const auto screen = draw_preview(*settings, std::move(fonts), codes);
    std::vector<std::uint8_t> bytes;
    if (settings->format == Output::dump) {
        bytes.assign(screen.memory().begin(), screen.memory().end());
    } else {
        bytes = platform::encode_png(qlscreen::screen_picture(screen));
    }
    if (bytes.empty() || !write_output(settings->output, bytes, out, error)) {
        if (bytes.empty()) error = "cannot be written: the picture could not be encoded";
        report_file_error(err, shown_name(settings->output, true), error);
        return exit_file_failed;
    }
    return exit_success;
}

}  // namespace fonttool
