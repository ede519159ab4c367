/*
 * Converts one font file into another format. The longer run_convert first settles everything the
 * command line says (file count, output format, reading options, output settings), then loads the
 * input, builds the complete output in memory and only then calls write_output. Mistakes in the
 * arguments go through usage_failure, while trouble with a file is reported under that file's name
 * and ends with exit_file_failed. Keep that order: it is what lets a run fail without touching the
 * output.
 */
#include "fonttool/convert.h"

#include <cctype>
#include <filesystem>
#include <iostream>

#include "fonttool/exit_status.h"
#include "fonttool/file_io.h"
#include "fonttool/font_input.h"
#include "fonttool/font_output.h"
#include "fonttool/output_format.h"

namespace fonttool {

using fontformats::FileFormat;

// The text ends with the heading for the reading options because run_convert appends
// input_options_help to it; new text belongs above that heading.
const char* const convert_help =
    "Usage: marbeta-font convert [OPTIONS] IN OUT\n"
    "Reads the font IN and writes it as OUT; '-' is standard input or output.\n"
    "The formats come from the extensions (in any case) unless given:\n"
    "  ql   .qls or no extension: a QL font of any range, as CHAR_USE takes it, one\n"
    "       that runs past 255 on to 0 included\n"
    "  c    .c: the editor's C-source initialiser (read and written)\n"
    "  bdf  .bdf: X11 BDF 2.1 with an 8 x 9 cell\n"
    "  psf  .psf, .psfu: the Linux console font, PSF1 or PSF2 (.psfu with a Unicode\n"
    "       table); read also gzip-compressed (.psf.gz), never written so\n"
    "  png  .png: a picture of the font as a 16 x 16 table (written only)\n"
    "Nothing is written when IN cannot be read; OUT is replaced only when it has been\n"
    "written completely.\n"
    "\n"
    "Options:\n"
    "  --to FORMAT      write OUT as ql, c, bdf, psf or png whatever its name\n"
    "  --range F-L      write only the codes F to L (a QL font of that range; by\n"
    "                   default all 256 codes, 2306 bytes). L below F runs past 255\n"
    "                   on to 0, as the QL takes such a font: 200-39 is 200-255 and\n"
    "                   then 0-39 (header C8 5F)\n"
    "  --scale N        PNG: N screen pixels per font pixel (1-16, default 2)\n"
    "  --psf-version V  PSF: write version 1 or 2 (default 2)\n"
    "  --height N       PSF: glyphs N rows high (9-32, default 9), the QL's 9 rows\n"
    "                   centred in them; 16 suits the console and the editor's screen\n"
    "\n"
    "Options for reading IN:\n";

namespace {

constexpr OptionSpec output_options[] = {
    {"--to", OptionSpec::Kind::value},     {"--range", OptionSpec::Kind::value},
    {"--scale", OptionSpec::Kind::value},  {"--psf-version", OptionSpec::Kind::value},
    {"--height", OptionSpec::Kind::value},
};

// Joins the reading options shared with other verbs and convert's own into one table, so
// begin_verb accepts both kinds in one command line.
std::vector<OptionSpec> convert_options() {
    std::vector<OptionSpec> options(std::begin(input_options), std::end(input_options));
    options.insert(options.end(), std::begin(output_options), std::end(output_options));
    return options;
}

// The formats convert writes; a name without extension is a QL font.
constexpr FileFormat written_formats[] = {FileFormat::ql, FileFormat::c, FileFormat::bdf,
                                          FileFormat::psf, FileFormat::png};
// A format missing from this list, such as scr, is one that font_output_bytes may have no writer
// for; extend both together.
constexpr OutputFormats convert_outputs{written_formats, FileFormat::ql};

// Looks at the last extension only: "FONT.PSFU" matches, "font.psfu.gz" does not. A dot in a
// directory name leaves a tail such as ".d/font", which does not match either.
bool ends_with_psfu(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string extension(path.substr(dot));
    // tolower is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast to unsigned char.
    for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return extension == ".psfu";
}

// Checks the output options one after another and returns the first error. Options are checked
// even when the chosen format makes no use of them, so a bad --scale is refused for a BDF output
// too.
base::Result<OutputSettings> read_output_settings(const Arguments& arguments,
                                                  const std::string& path) {
    OutputSettings settings;
    if (const auto range = arguments.value("--range")) {
        // An empty result means malformed text. A first code above the last is no error here,
        // since 200-39 is a range that wraps.
        settings.range = parse_code_range(*range);
        if (!settings.range)
            return option_needs("--range", "FIRST-LAST, two codes from 0 to 255", *range);
    }
    // The current value in settings goes in as the last argument, so the defaults stay in
    // OutputSettings and are not repeated here.
    const auto scale =
        number_option(arguments, "--scale", 1, 16, "a whole number from 1 to 16", settings.scale);
    if (!scale) return scale.error();
    const auto psf_version =
        number_option(arguments, "--psf-version", 1, 2, "1 or 2", settings.psf_version);
    if (!psf_version) return psf_version.error();
    const auto height = number_option(arguments, "--height", 9, 32, "a number of rows from 9 to 32",
                                      settings.psf_height);
    if (!height) return height.error();
    settings.scale = *scale;
    settings.psf_version = *psf_version;
    settings.psf_height = *height;
    settings.unicode = arguments.has("--unicode");
    // The font is named after its file, as font editors list it.
    if (path != "-") settings.family = std::filesystem::path(path).stem().string();
    // A .psfu name asks for the table alone and leaves settings.unicode as it was. For "out.psfu"
    // without --unicode, psf_unicode_table is true and unicode is false.
    settings.psf_unicode_table = settings.unicode || ends_with_psfu(path);
    return settings;
}

}  // namespace

int run_convert(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    return run_convert(args, std::cin, out, err);
}

int run_convert(std::span<const std::string> args, std::istream& in, std::ostream& out,
                std::ostream& err) {
    const auto options = convert_options();
    const auto start = begin_verb(args, options, "convert",
                                  std::string(convert_help) + input_options_help, out, err);
    if (!start.arguments) return start.status;
    const Arguments& arguments = *start.arguments;
    if (arguments.files.size() != 2)
        return usage_failure(
            err, "convert",
            base::error(arguments.files.size() < 2 ? "convert needs IN and OUT"
                                                   : "convert takes one IN and one OUT"));
    const std::string& input = arguments.files[0];
    const std::string& output = arguments.files[1];
    // This and the next two checks come before load_font, so a wrong option is reported without
    // reading the input.
    const auto to = output_format(output, arguments.value("--to"), convert_outputs);
    if (!to) return usage_failure(err, "convert", to.error());
    const auto reading = read_input_options(arguments);
    if (!reading) return usage_failure(err, "convert", reading.error());
    const auto settings = read_output_settings(arguments, output);
    if (!settings) return usage_failure(err, "convert", settings.error());
    // The input is read and converted whole before the output is opened,
    // so a bad input leaves no output file behind.
    const auto loaded = load_font(input, *reading, in);
    if (!loaded) {
        report_file_error(err, shown_name(input, false), loaded.error().message);
        return exit_file_failed;
    }
    // The bytes are complete before write_output is called, so a font the format cannot take is
    // found while the target is still untouched.
    auto bytes = font_output_bytes(loaded->font, *to, *settings);
    // An error from the conversion is carried over into `written`, so one branch reports both
    // kinds of failure under the output's name. In that case write_output is not called.
    const auto written =
        bytes ? write_output(output, *bytes, out) : base::Result<void>(bytes.error());
    if (!written) {
        report_file_error(err, shown_name(output, true), written.error().message);
        return exit_file_failed;
    }
    return exit_success;
}

}  // namespace fonttool
