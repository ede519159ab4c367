#include "fonttool/font_input.h"

#include <algorithm>

#include "font/c_text.h"
#include "fontformats/bdf.h"
#include "fontformats/psf.h"
#include "fonttool/file_io.h"
#include "psf/gzip_data.h"

namespace fonttool {

using fontformats::FileFormat;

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

// A file read and understood: what `info` tells of it, and the QL font it
// converts to, or why it does not convert with the options given.
struct Decoded {
    FontFacts facts{};
    base::Result<font::QlFont> font;
};

void take_range(FontFacts& facts, const font::QlFont& font) {
    facts.first_code = font.first_code;
    facts.last_code = font::last_code(font);
}

// The facts of the QL font a file converts to: the glyphs as placed in QL cells.
void take_font(FontFacts& facts, const font::QlFont& font) {
    take_range(facts, font);
    facts.characters = font.glyphs.size();
    facts.non_blank = font::non_blank_count(font);
}

// A QL font, from its own file or from the numbers of a C text.
Decoded decoded_ql(FileFormat format, font::QlFont font) {
    Decoded decoded{{}, std::move(font)};
    const bool native = format == FileFormat::ql;
    decoded.facts.kind = native ? "QL font" : "C text of a QL font";
    take_font(decoded.facts, *decoded.font);
    decoded.facts.remark = native ? "header and length agree" : "header and count agree";
    return decoded;
}

base::Result<Decoded> decode_psf(std::span<const std::uint8_t> bytes, const Placement& placement) {
    const auto psf = psf::parse_psf(bytes);
    if (!psf) return psf.error();
    Decoded decoded{{},
                    fontformats::psf_to_ql(*psf, {.offset = placement.offset,
                                                  .rows = placement.rows,
                                                  .unicode = placement.unicode})};
    FontFacts& facts = decoded.facts;
    facts.kind = "PSF" + std::to_string(psf->version) + " font, " + std::to_string(psf->width) +
                 " x " + std::to_string(psf->height) + ", " + std::to_string(psf->glyphs.size()) +
                 " glyphs" + (psf->has_unicode_table ? " with a Unicode table" : "");
    if (decoded.font) {
        take_font(facts, *decoded.font);
    } else {
        // Glyph n is code n; glyphs past 255 have no QL code.
        facts.characters = std::min<std::size_t>(psf->glyphs.size(), 256);
        facts.first_code = 0;
        facts.last_code = static_cast<unsigned>(facts.characters - 1);
        facts.non_blank = psf::psf_non_blank_count(*psf, facts.characters);
    }
    return decoded;
}

base::Result<Decoded> decode_bdf(std::span<const std::uint8_t> bytes, const Placement& placement) {
    const auto bdf = fontformats::parse_bdf(bytes);
    if (!bdf) return bdf.error();
    Decoded decoded{{},
                    fontformats::bdf_to_ql(*bdf, {.unicode = placement.unicode,
                                                  .crop = placement.crop,
                                                  .offset = placement.offset,
                                                  .rows = placement.rows})};
    FontFacts& facts = decoded.facts;
    facts.kind = "BDF font" + (bdf->name.empty() ? "" : " " + bdf->name) + ", " +
                 std::to_string(bdf->glyphs.size()) + " encoded glyphs";
    if (decoded.font) {
        take_font(facts, *decoded.font);
        if (bdf->unicode_registry && !placement.unicode)
            facts.remark = "a Unicode font: --unicode maps its characters to the QL's";
    }
    return decoded;
}

// A QL font or a C text: a reading that fails fails the whole file.
base::Result<Decoded> decode_ql(FileFormat format, std::span<const std::uint8_t> bytes) {
    auto parsed = format == FileFormat::ql ? font::parse_ql_font(bytes) : font::parse_c_text(bytes);
    if (!parsed) return parsed.error();
    return decoded_ql(format, std::move(*parsed));
}

base::Result<Decoded> decode_format(FileFormat format, std::span<const std::uint8_t> bytes,
                                    const Placement& placement) {
    switch (format) {
        case FileFormat::ql:
        case FileFormat::c:
            return decode_ql(format, bytes);
        case FileFormat::psf:
            return decode_psf(bytes, placement);
        case FileFormat::bdf:
            return decode_bdf(bytes, placement);
        case FileFormat::png:
            return base::error("PNG pictures are written, not read; convert from the font itself");
        case FileFormat::scr:
            return base::error(
                "QL screen dumps are written, not read; convert from the font itself");
    }
    return base::error("not a font format");
}

base::Result<Decoded> decode(const std::string& path, const InputOptions& options,
                             std::istream& in) {
    auto bytes = read_input(path, in);
    if (!bytes) return bytes.error();
    const std::size_t file_size = bytes->size();
    // A compressed file (Debian's console fonts are .psf.gz) is read as
    // the file it holds.
    bool compressed = false;
    if (psf::is_gzip(*bytes)) {
        auto plain = psf::gunzip(*bytes, largest_input_bytes);
        if (!plain) return plain.error();
        *bytes = std::move(*plain);
        compressed = true;
    }
    const FileFormat format = input_format(path, options.from, *bytes);
    auto decoded = decode_format(format, *bytes, options.placement);
    if (!decoded) return decoded;
    decoded->facts.format = format;
    decoded->facts.file_size = file_size;
    if (compressed) decoded->facts.kind += " (gzip-compressed)";
    return std::move(*decoded);
}

}  // namespace

base::Result<InputOptions> read_input_options(const Arguments& arguments) {
    InputOptions options;
    if (const auto name = arguments.value("--from")) {
        options.from = fontformats::format_named(*name);
        if (!options.from ||
            std::ranges::find(read_formats, *options.from) == std::end(read_formats))
            return option_needs("--from", fontformats::format_list(read_formats), *name);
    }
    Placement& placement = options.placement;
    placement.unicode = arguments.has("--unicode");
    placement.crop = arguments.has("--crop");
    const auto offset =
        number_option(arguments, "--offset", 0, 8, "a number of rows from 0 to 8", 0);
    if (!offset) return offset.error();
    placement.offset = *offset;
    if (const auto rows = arguments.value("--rows")) {
        placement.rows = parse_number_pair(*rows, '-', {0, 255}, {0, 255});
        if (!placement.rows || placement.rows->first > placement.rows->second ||
            placement.rows->second - placement.rows->first >= 9)
            return option_needs("--rows", "FIRST-LAST, at most 9 rows", *rows);
    }
    return options;
}

FileFormat input_format(const std::string& path, std::optional<FileFormat> from,
                        std::span<const std::uint8_t> bytes) {
    if (from) return *from;
    if (const auto by_name = fontformats::format_from_extension(path)) return *by_name;
    if (const auto by_content = fontformats::format_from_content(bytes)) return *by_content;
    return FileFormat::ql;
}

base::Result<LoadedFont> load_font(const std::string& path, const InputOptions& options,
                                   std::istream& in) {
    auto decoded = decode(path, options, in);
    if (!decoded) return decoded.error();
    if (!decoded->font) return decoded->font.error();
    FontFacts& facts = decoded->facts;
    return LoadedFont{facts.format, std::move(facts.kind), facts.file_size,
                      std::move(*decoded->font)};
}

base::Result<FontFacts> describe_font(const std::string& path, const InputOptions& options,
                                      std::istream& in) {
    auto decoded = decode(path, options, in);
    if (!decoded) return decoded.error();
    if (!decoded->font) decoded->facts.remark = "to convert: " + decoded->font.error().message;
    return std::move(decoded->facts);
}

}  // namespace fonttool
