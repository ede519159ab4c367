/*
 * Draws text or a chart of the codes on an emulated QL screen with one or two fonts, and writes
 * the result as a screen dump or a PNG picture. The command line is first turned into a
 * PreviewSettings, with no input read yet. run_preview then loads the fonts and the text file,
 * passes them to draw_preview, turns the finished screen into bytes and writes them last. Usage
 * errors leave through usage_failure, file errors through report_file_error with exit_file_failed.
 */
#include "fonttool/preview.h"

#include <iostream>
#include <optional>
#include <vector>

#include "fonttool/exit_status.h"
#include "fonttool/file_io.h"
#include "fonttool/font_input.h"
#include "fonttool/output_format.h"
#include "images/png_image.h"
#include "qlscreen/ql_chart.h"
#include "qlscreen/ql_picture.h"
#include "qlscreen/ql_screen.h"
#include "qlscreen/ql_text.h"

namespace fonttool {

const char* const preview_help =
    "Usage: marbeta-font preview [OPTIONS] FONT [FONT2] OUT\n"
    "Shows the fonts as a QL draws them: a 512 x 256 screen with one window over it,\n"
    "the fonts attached as CHAR_USE #ch,FONT,FONT2 attaches them (with one font, it\n"
    "is both). A code that neither font holds shows the first character of FONT2.\n"
    "A font whose range runs past 255 goes on at 0 (header C8 5F holds 200-255 and\n"
    "then 0-39), as the QL takes it; its first character is that of its first code.\n"
    "OUT is the QL's screen dump (.scr, 32768 bytes: LBYTES name,131072 on the QL)\n"
    "or a picture of the screen (.png), the extension in any case; '-' writes\n"
    "standard output (give --to).\n"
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

// The formats preview writes; OUT needs one of their extensions or --to.
constexpr fontformats::FileFormat screen_formats[] = {fontformats::FileFormat::scr,
                                                      fontformats::FileFormat::png};
// No plain name is accepted here, so an OUT without an extension is refused unless --to is given,
// instead of being taken for a QL file name.
constexpr OutputFormats preview_outputs{screen_formats, std::nullopt};

// Everything the command line says, checked before any file is read.
struct PreviewSettings {
    std::vector<std::string> fonts;
    std::string output;
    fontformats::FileFormat format = fontformats::FileFormat::png;
    qlscreen::ScreenMode mode = qlscreen::ScreenMode::mode4;
    qlscreen::CharSize size;
    qlscreen::QlColour ink = qlscreen::QlColour::white;
    qlscreen::QlColour paper = qlscreen::QlColour::black;
    // Empty when --strip is not given; draw_preview then takes the paper colour.
    std::optional<qlscreen::QlColour> strip;
    // At most one of this and text_file is set; with neither, the chart is drawn.
    std::optional<std::vector<std::uint8_t>> text_codes;  // --text
    std::optional<std::string> text_file;
};

// Tells three outcomes apart: an error for a bad number, an empty optional when the option is
// absent, and the colour. The caller can thus keep its own default, which differs between ink,
// paper and strip.
base::Result<std::optional<qlscreen::QlColour>> read_colour(const Arguments& arguments,
                                                            std::string_view option) {
    if (!arguments.has(option)) return std::optional<qlscreen::QlColour>{};
    const auto number = number_option(arguments, option, 0, qlscreen::ql_colour_count - 1,
                                      "a colour from 0 to 7", 0);
    if (!number) return number.error();
    return std::optional{static_cast<qlscreen::QlColour>(*number)};
}

base::Result<void> read_screen_options(const Arguments& arguments, PreviewSettings& settings) {
    const auto mode = number_option(arguments, "--mode", 4, 8, "4 or 8", 4);
    if (!mode) return mode.error();
    // The range 4 to 8 lets 5, 6 and 7 through, so they are refused here. This is reached only
    // when the option was given, since its default of 4 passes, and value() therefore holds a
    // text.
    if (*mode != 4 && *mode != 8)
        return option_needs("--mode", "4 or 8", *arguments.value("--mode"));
    settings.mode = *mode == 8 ? qlscreen::ScreenMode::mode8 : qlscreen::ScreenMode::mode4;
    if (const auto csize = arguments.value("--csize")) {
        // "3,1" gives width 3 and height 1; "4,0" and "0,2" fall outside the two ranges and are
        // refused.
        const auto size = parse_number_pair(*csize, ',', {0, 3}, {0, 1});
        if (!size) return option_needs("--csize", "W,H with W from 0 to 3 and H 0 or 1", *csize);
        settings.size = {static_cast<int>(size->first), static_cast<int>(size->second)};
    }
    const auto ink = read_colour(arguments, "--ink");
    if (!ink) return ink.error();
    const auto paper = read_colour(arguments, "--paper");
    if (!paper) return paper.error();
    const auto strip = read_colour(arguments, "--strip");
    if (!strip) return strip.error();
    settings.ink = ink->value_or(settings.ink);
    settings.paper = paper->value_or(settings.paper);
    settings.strip = *strip;
    return base::ok();
}

base::Result<void> read_text_options(const Arguments& arguments, PreviewSettings& settings) {
    // Each has() counts as 0 or 1. --chart only takes part in this check: it stores nothing,
    // because the chart is what is drawn when no codes are set.
    const int given =
        arguments.has("--text") + arguments.has("--text-file") + arguments.has("--chart");
    if (given > 1) return base::error("give only one of --chart, --text and --text-file");
    if (const auto text = arguments.value("--text")) {
        auto codes = qlscreen::ql_codes_of_utf8(*text);
        if (!codes) return base::error("option --text: " + codes.error().message);
        settings.text_codes = std::move(*codes);
    }
    settings.text_file = arguments.value("--text-file");
    return base::ok();
}

base::Result<PreviewSettings> read_settings(const Arguments& arguments) {
    PreviewSettings settings;
    const auto& files = arguments.files;
    if (files.size() < 2 || files.size() > 3)
        return base::error(files.size() < 2 ? "preview needs FONT and OUT"
                                            : "preview takes at most two fonts and one OUT");
    // The count checked above leaves one or two names here: of A B OUT, A and B are the fonts and
    // the last name is the output.
    settings.fonts.assign(files.begin(), files.end() - 1);
    settings.output = files.back();
    const auto format = output_format(settings.output, arguments.value("--to"), preview_outputs);
    if (!format) return format.error();
    settings.format = *format;
    if (auto screen = read_screen_options(arguments, settings); !screen) return screen.error();
    if (auto text = read_text_options(arguments, settings); !text) return text.error();
    // Standard input can be read through only once, so "-" may stand for one font or for the text
    // file, but not for two inputs. OUT is left out of the count, because "-" there is standard
    // output; an absent --text-file compares unequal and adds 0.
    int from_standard_input = 0;
    for (const auto& font : settings.fonts) from_standard_input += font == "-";
    from_standard_input += settings.text_file == "-";
    if (from_standard_input > 1) return base::error("only one of the inputs can be standard input");
    return settings;
}

// The screen a QL program would leave: MODE, a window opened over the
// whole screen, PAPER, INK, CLS, STRIP, CHAR_USE and CSIZE, then the codes.
qlscreen::QlScreen draw_preview(const PreviewSettings& settings, std::vector<font::QlFont> fonts,
                                const std::optional<std::vector<std::uint8_t>>& codes) {
    qlscreen::QlScreen screen(settings.mode);
    screen.set_paper(settings.paper);
    screen.set_ink(settings.ink);
    // The paper has to be set before this, since clearing fills the window with it.
    screen.clear();
    screen.set_strip(settings.strip.value_or(settings.paper));
    // With one font this copies it, and has to do so before the next line moves fonts[0] away.
    // There must be at least one font, which read_settings sees to.
    font::QlFont second = fonts.size() > 1 ? std::move(fonts[1]) : fonts[0];
    screen.use_fonts(std::move(fonts[0]), std::move(second));
    screen.set_char_size(settings.size);
    // Codes that are set but empty print nothing; only unset ones bring the chart.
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
    const auto start = begin_verb(args, preview_options, "preview", preview_help, out, err);
    if (!start.arguments) return start.status;
    const auto settings = read_settings(*start.arguments);
    if (!settings) return usage_failure(err, "preview", settings.error());
    // Every input is read before the output is opened, so that a bad one
    // leaves no output file behind.
    std::vector<font::QlFont> fonts;
    // The first font that fails ends the run, since the screen cannot be drawn without it.
    for (const std::string& file : settings->fonts) {
        auto loaded = load_font(file, InputOptions{}, in);
        if (!loaded) {
            report_file_error(err, shown_name(file, false), loaded.error().message);
            return exit_file_failed;
        }
        fonts.push_back(std::move(loaded->font));
    }
    auto codes = settings->text_codes;
    if (settings->text_file) {
        // Any text the input limit lets in prints in one pass: only its last
        // screenful is drawn.
        auto text = read_input(*settings->text_file, in);
        if (!text) {
            report_file_error(err, shown_name(*settings->text_file, false), text.error().message);
            return exit_file_failed;
        }
        // The bytes go in as QL codes, without the UTF-8 mapping that --text gets. No --text is
        // overwritten, since read_text_options refuses the two together.
        codes = std::move(*text);
    }
    const auto screen = draw_preview(*settings, std::move(fonts), codes);
    // The dump is the screen memory copied as it stands, so it always gives a value; only the PNG
    // encoder can leave an error here.
    base::Result<std::vector<std::uint8_t>> bytes =
        settings->format == fontformats::FileFormat::scr
            ? std::vector<std::uint8_t>(screen.memory().begin(), screen.memory().end())
            : platform::encode_png(qlscreen::screen_picture(screen));
    // A failed encoding skips write_output and takes the same way out as a failed write, with its
    // own message.
    const auto written = bytes ? write_output(settings->output, *bytes, out)
                               : base::error("cannot be written: the picture could not be encoded");
    if (!written) {
        report_file_error(err, shown_name(settings->output, true), written.error().message);
        return exit_file_failed;
    }
    return exit_success;
}

}  // namespace fonttool
