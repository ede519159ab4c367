// Reading a font file of any format the tool reads into a QL font: the
// format told from --from, the extension or the content, and the glyphs
// placed in the QL's 8 x 9 cell as the placement options say.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>

#include "base/result.h"
#include "font/ql_font.h"
#include "fontformats/file_format.h"
#include "fontformats/font_decoding.h"
#include "fonttool/arguments.h"

namespace fonttool {

// How glyphs of other sizes and encodings become QL characters, and what
// `info` tells of a file: the font as it stands, whether or not its glyphs
// fit a QL cell without further options.
using Placement = fontformats::Placement;
using FontFacts = fontformats::FontFacts;

struct LoadedFont {
    fontformats::FileFormat format;
    std::string kind;  // the format as `info` names it, e.g. "QL font", "PSF2 font, 8 x 16"
    std::size_t file_size = 0;
    font::QlFont font;
};

// The options every reading verb takes, for the placement and the format.
inline constexpr OptionSpec input_options[] = {
    {"--from", OptionSpec::Kind::value}, {"--unicode", OptionSpec::Kind::flag},
    {"--crop", OptionSpec::Kind::flag},  {"--offset", OptionSpec::Kind::value},
    {"--rows", OptionSpec::Kind::value},
};
// The help lines of those options.
extern const char* const input_options_help;

// What the reading options say: the format given with --from, if any, and
// the placement.
struct InputOptions {
    std::optional<fontformats::FileFormat> from;
    Placement placement;
};

// --from, --unicode, --crop, --offset and --rows from parsed arguments; an
// error when one of them is malformed.
base::Result<InputOptions> read_input_options(const Arguments& arguments);

// Reads and converts the file ("-" reads `in`); an error saying what is
// wrong, for "marbeta-font: FILE: ERROR".
base::Result<LoadedFont> load_font(const std::string& path, const InputOptions& options,
                                   std::istream& in);

// Reads the file and tells what it holds; an error when it is not a font of
// its format at all.
base::Result<FontFacts> describe_font(const std::string& path, const InputOptions& options,
                                      std::istream& in);

}  // namespace fonttool
