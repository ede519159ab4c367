/*
 * Turns a file or standard input into a QL font, or into a description of one. read_input_options
 * checks the command line and fills the InputOptions that decode later hands to decode_font with
 * the bytes. A decoded file can fail at two levels: as a whole, or only in the font inside it
 * while its facts still stand. load_font needs both levels to succeed, describe_font only the
 * first.
 */
#include "fonttool/font_input.h"

#include <algorithm>

#include "fonttool/file_io.h"

namespace fonttool {

using fontformats::FileFormat;

// Has no heading of its own; convert prints it straight after its own help, which ends with one.
const char* const input_options_help =
    "  --from FORMAT    read the input as ql, c, bdf or psf whatever its name\n"
    "  --unicode        BDF and PSF name characters by Unicode: a BDF ENCODING or a PSF\n"
    "                   table entry is mapped to the QL's character set, and BDF and\n"
    "                   PSF are written so (PSF with a table, as .psfu is); a BDF font\n"
    "                   read so must be Unicode (ISO10646) or Latin-1 (ISO8859-1)\n"
    "  --crop           BDF: cut glyphs that do not fit the 8 x 9 cell\n"
    "  --offset N       move the glyphs down N rows (PSF glyphs lower than 9 rows, BDF)\n"
    "  --rows F-L       keep the rows F to L (9 or fewer) of PSF glyphs taller than 9\n"
    "                   rows, or of a BDF font's cell (row 0 its ascent's top)\n";

namespace {

// The formats read; PNG pictures and screen dumps are only written.
constexpr FileFormat read_formats[] = {FileFormat::ql, FileFormat::c, FileFormat::bdf,
                                       FileFormat::psf};

base::Result<fontformats::DecodedFont> decode(const std::string& path, const InputOptions& options,
                                              std::istream& in) {
    auto bytes = read_input(path, in);
    if (!bytes) return bytes.error();
    return fontformats::decode_font(path, options.from, std::move(*bytes), options.placement);
}

}  // namespace

base::Result<InputOptions> read_input_options(const Arguments& arguments) {
    InputOptions options;
    if (const auto name = arguments.value("--from")) {
        // An unknown name gives no format. A known one that is not in read_formats, such as png,
        // is refused as well.
        options.from = fontformats::format_named(*name);
        if (!options.from ||
            std::ranges::find(read_formats, *options.from) == std::end(read_formats))
            return option_needs("--from", fontformats::format_list(read_formats), *name);
    }
    Placement& placement = options.placement;
    placement.unicode = arguments.has("--unicode");
    placement.crop = arguments.has("--crop");
    // The cell has 9 rows, so an offset of 8 still leaves a glyph's top row in the last of them.
    const auto offset =
        number_option(arguments, "--offset", 0, 8, "a number of rows from 0 to 8", 0);
    if (!offset) return offset.error();
    placement.offset = *offset;
    if (const auto rows = arguments.value("--rows")) {
        placement.rows = parse_number_pair(*rows, '-', {0, 255}, {0, 255});
        // The difference is one less than the number of rows: 3-11 gives 8 and is accepted as 9
        // rows, 3-12 gives 9 and is refused. 4-4 keeps a single row, and 5-4 fails on its order.
        if (!placement.rows || placement.rows->first > placement.rows->second ||
            placement.rows->second - placement.rows->first >= 9)
            return option_needs("--rows", "FIRST-LAST, at most 9 rows", *rows);
    }
    return options;
}

base::Result<LoadedFont> load_font(const std::string& path, const InputOptions& options,
                                   std::istream& in) {
    auto decoded = decode(path, options, in);
    if (!decoded) return decoded.error();
    if (!decoded->font) return decoded->font.error();
    FontFacts& facts = decoded->facts;
    // Filled by position, so these values must follow the order of LoadedFont's members.
    return LoadedFont{facts.format, std::move(facts.kind), facts.file_size,
                      std::move(*decoded->font)};
}

base::Result<FontFacts> describe_font(const std::string& path, const InputOptions& options,
                                      std::istream& in) {
    auto decoded = decode(path, options, in);
    if (!decoded) return decoded.error();
    // A font that cannot be converted as asked is no failure here; the reason becomes a remark
    // among the facts.
    if (!decoded->font) decoded->facts.remark = "to convert: " + decoded->font.error().message;
    return std::move(decoded->facts);
}

}  // namespace fonttool
