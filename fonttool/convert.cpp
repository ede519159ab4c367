#include "fonttool/convert.h"

#include <cctype>
#include <filesystem>
#include <iostream>

#include "fonttool/exit_status.h"
#include "fonttool/file_io.h"
#include "fonttool/font_input.h"
#include "fonttool/font_output.h"

namespace fonttool {

using fontformats::FileFormat;

const char* const convert_help =
    "Usage: marbeta-font convert [OPTIONS] IN OUT\n"
    "Reads the font IN and writes it as OUT; '-' is standard input or output.\n"
    "The formats come from the extensions unless given:\n"
    "  ql   .qls or no extension: a QL font of any range, as CHAR_USE takes it\n"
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
    "                   default all 256 codes, 2306 bytes)\n"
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

std::vector<OptionSpec> convert_options() {
    std::vector<OptionSpec> options(std::begin(input_options), std::end(input_options));
    options.insert(options.end(), std::begin(output_options), std::end(output_options));
    return options;
}

std::string lowered(std::string_view text) {
    std::string result(text);
    for (char& ch : result) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return result;
}

// The output's format: --to, else the extension, else a QL font when the
// name has no extension at all (a QL name such as back_fnt).
std::optional<FileFormat> output_format(const std::string& path, const Arguments& arguments,
                                        std::string& error) {
    const std::string lower_path = lowered(path);
    // Compressed input is read, but an output is never compressed: a name
    // ending .gz would promise what the file is not.
    if (lower_path.ends_with(".gz")) {
        error = "'" + path + "': compressed output is not written; name it without .gz";
        return std::nullopt;
    }
    if (const auto name = arguments.value("--to")) {
        const auto format = fontformats::format_named(*name);
        if (!format) error = "option --to needs ql, c, bdf, psf or png, not '" + *name + "'";
        return format;
    }
    if (const auto format = fontformats::format_from_extension(path)) return format;
    if (path != "-" && !fontformats::has_extension(path)) return FileFormat::ql;
    error = path == "-" ? "writing to standard output needs --to FORMAT"
                        : "cannot tell the format of '" + path + "' from its extension; give --to";
    return std::nullopt;
}

bool read_output_settings(const Arguments& arguments, const std::string& path,
                          OutputSettings& settings, std::string& error) {
    if (const auto range = arguments.value("--range")) {
        settings.range = parse_span(*range, 0, 255);
        if (!settings.range) {
            error =
                "option --range needs FIRST-LAST, two codes from 0 to 255, not '" + *range + "'";
            return false;
        }
    }
    if (!number_option(arguments, "--scale", 1, 16, "a whole number from 1 to 16", settings.scale,
                       error) ||
        !number_option(arguments, "--psf-version", 1, 2, "1 or 2", settings.psf_version, error) ||
        !number_option(arguments, "--height", 9, 32, "a number of rows from 9 to 32",
                       settings.psf_height, error))
        return false;
    settings.unicode = arguments.has("--unicode");
    // The font is named after its file, as font editors list it.
    if (path != "-") settings.family = std::filesystem::path(path).stem().string();
    const std::string lower_path = lowered(path);
    settings.psf_unicode_table = settings.unicode || lower_path.ends_with(".psfu");
    return true;
}

}  // namespace

int run_convert(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    return run_convert(args, std::cin, out, err);
}

int run_convert(std::span<const std::string> args, std::istream& in, std::ostream& out,
                std::ostream& err) {
    const auto options = convert_options();
    int status = exit_success;
    const auto arguments = begin_verb(
        args, options, "convert", std::string(convert_help) + input_options_help, out, err, status);
    if (!arguments) return status;
    std::string error;
    if (arguments->files.size() != 2) {
        report_usage_error(err, "convert",
                           arguments->files.size() < 2 ? "convert needs IN and OUT"
                                                       : "convert takes one IN and one OUT");
        return exit_usage;
    }
    const std::string& input = arguments->files[0];
    const std::string& output = arguments->files[1];
    std::optional<FileFormat> from;
    Placement placement;
    OutputSettings settings;
    const auto to = output_format(output, *arguments, error);
    if (!to || !read_input_options(*arguments, from, placement, error) ||
        !read_output_settings(*arguments, output, settings, error)) {
        report_usage_error(err, "convert", error);
        return exit_usage;
    }
    // The input is read and converted whole before the output is opened,
    // so a bad input leaves no output file behind.
    const auto loaded = load_font(input, from, placement, in);
    if (!loaded) {
        report_file_error(err, shown_name(input, false), loaded.error().message);
        return exit_file_failed;
    }
    const auto bytes = font_output_bytes(loaded->font, *to, settings, error);
    if (!bytes || !write_output(output, *bytes, out, error)) {
        report_file_error(err, shown_name(output, true), error);
        return exit_file_failed;
    }
    return exit_success;
}

}  // namespace fonttool
