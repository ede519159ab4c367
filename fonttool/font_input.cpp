#include "fonttool/font_input.h"

#include <algorithm>

#include "fontformats/bdf.h"
#include "font/c_text.h"
#include "fontformats/gzip_data.h"
#include "fontformats/psf.h"
#include "fonttool/file_io.h"

namespace fonttool {

using fontformats::FileFormat;

const char* const input_options_help =
    "  --from FORMAT    read the input as ql, c, bdf or psf whatever its name\n"
    "  --unicode        BDF and PSF name characters by Unicode: a BDF ENCODING or a PSF\n"
    "                   table entry is mapped to the QL's character set, and BDF and\n"
    "                   PSF are written so (PSF with a table, as .psfu is)\n"
    "  --crop           BDF: cut glyphs that do not fit the 8 x 9 cell\n"
    "  --offset N       move the glyphs down N rows (PSF glyphs lower than 9 rows, BDF)\n"
    "  --rows F-L       keep the rows F to L (9 or fewer) of PSF glyphs taller than 9\n"
    "                   rows, or of a BDF font's cell (row 0 its ascent's top)\n";

namespace {

// A file read and understood: what `info` tells of it, and the QL font it
// converts to, or why it does not convert with the options given.
struct Decoded {
    FontFacts facts{};
    std::optional<font::QlFont> font;
    std::string placement_error;
};

void take_range(FontFacts& facts, const font::QlFont& font) {
    facts.first_code = font.first_code;
    facts.last_code = font::last_code(font);
}

// A QL font, from its own file or from the numbers of a C text.
Decoded decoded_ql(FileFormat format, font::QlFont font) {
    Decoded decoded;
    const bool native = format == FileFormat::ql;
    decoded.facts.kind = native ? "QL font" : "C text of a QL font";
    take_range(decoded.facts, font);
    decoded.facts.characters = font.glyphs.size();
    decoded.facts.non_blank = font::non_blank_count(font);
    decoded.facts.remark = native ? "header and length agree" : "header and count agree";
    decoded.font = std::move(font);
    return decoded;
}

std::optional<Decoded> decode_psf(std::span<const std::uint8_t> bytes, const Placement& placement,
                                  std::string& error) {
    const auto psf = fontformats::parse_psf(bytes, error);
    if (!psf) return std::nullopt;
    Decoded decoded;
    FontFacts& facts = decoded.facts;
    facts.kind = "PSF" + std::to_string(psf->version) + " font, " + std::to_string(psf->width) +
                 " x " + std::to_string(psf->height) + ", " + std::to_string(psf->glyphs.size()) +
                 " glyphs" + (psf->has_unicode_table ? " with a Unicode table" : "");
    decoded.font = fontformats::psf_to_ql(
        *psf, {.offset = placement.offset, .rows = placement.rows, .unicode = placement.unicode},
        decoded.placement_error);
    if (decoded.font) {
        // What convert would write: the glyphs as placed in QL cells.
        take_range(facts, *decoded.font);
        facts.characters = decoded.font->glyphs.size();
        facts.non_blank = font::non_blank_count(*decoded.font);
    } else {
        // Glyph n is code n; glyphs past 255 have no QL code.
        facts.characters = std::min<std::size_t>(psf->glyphs.size(), 256);
        facts.first_code = 0;
        facts.last_code = static_cast<unsigned>(facts.characters - 1);
        facts.non_blank = fontformats::psf_non_blank_count(*psf, facts.characters);
    }
    return decoded;
}

std::optional<Decoded> decode_bdf(std::span<const std::uint8_t> bytes, const Placement& placement,
                                  std::string& error) {
    const auto bdf = fontformats::parse_bdf(bytes, error);
    if (!bdf) return std::nullopt;
    Decoded decoded;
    FontFacts& facts = decoded.facts;
    facts.kind = "BDF font" + (bdf->name.empty() ? "" : " " + bdf->name) + ", " +
                 std::to_string(bdf->glyphs.size()) + " encoded glyphs";
    decoded.font = fontformats::bdf_to_ql(*bdf,
                                          {.unicode = placement.unicode,
                                           .crop = placement.crop,
                                           .offset = placement.offset,
                                           .rows = placement.rows},
                                          decoded.placement_error);
    if (decoded.font) {
        take_range(facts, *decoded.font);
        facts.characters = decoded.font->glyphs.size();
        facts.non_blank = font::non_blank_count(*decoded.font);
        if (bdf->unicode_registry && !placement.unicode)
            facts.remark = "a Unicode font: --unicode maps its characters to the QL's";
    }
    return decoded;
}

std::optional<Decoded> decode(const std::string& path, std::optional<FileFormat> from,
                              const Placement& placement, std::istream& in, std::string& error) {
    auto bytes = read_input(path, in, error);
    if (!bytes) return std::nullopt;
    const std::size_t file_size = bytes->size();
    // A compressed file (Debian's console fonts are .psf.gz) is read as
    // the file it holds.
    bool compressed = false;
    if (fontformats::is_gzip(*bytes)) {
        auto plain = fontformats::gunzip(*bytes, largest_input_bytes, error);
        if (!plain) return std::nullopt;
        bytes = std::move(plain);
        compressed = true;
    }
    const FileFormat format = input_format(path, from, *bytes);
    std::optional<Decoded> decoded;
    switch (format) {
        case FileFormat::ql:
            if (auto font = font::parse_ql_font(*bytes))
                decoded = decoded_ql(FileFormat::ql, std::move(*font));
            else
                error = font.error().message;
            break;
        case FileFormat::c:
            if (auto font = font::parse_c_text(*bytes))
                decoded = decoded_ql(FileFormat::c, std::move(*font));
            else
                error = font.error().message;
            break;
        case FileFormat::psf:
            decoded = decode_psf(*bytes, placement, error);
            break;
        case FileFormat::bdf:
            decoded = decode_bdf(*bytes, placement, error);
            break;
        case FileFormat::png:
            error = "PNG pictures are written, not read; convert from the font itself";
            break;
    }
    if (!decoded) return std::nullopt;
    decoded->facts.format = format;
    decoded->facts.file_size = file_size;
    if (compressed) decoded->facts.kind += " (gzip-compressed)";
    return decoded;
}

}  // namespace

bool read_input_options(const Arguments& arguments, std::optional<FileFormat>& from,
                        Placement& placement, std::string& error) {
    if (const auto name = arguments.value("--from")) {
        from = fontformats::format_named(*name);
        if (!from || *from == FileFormat::png) {
            error = "option --from needs ql, c, bdf or psf, not '" + *name + "'";
            return false;
        }
    }
    placement.unicode = arguments.has("--unicode");
    placement.crop = arguments.has("--crop");
    if (!number_option(arguments, "--offset", 0, 8, "a number of rows from 0 to 8",
                       placement.offset, error))
        return false;
    if (const auto rows = arguments.value("--rows")) {
        placement.rows = parse_span(*rows, 0, 255);
        if (!placement.rows || placement.rows->second - placement.rows->first >= 9) {
            error = "option --rows needs FIRST-LAST, at most 9 rows, not '" + *rows + "'";
            return false;
        }
    }
    return true;
}

FileFormat input_format(const std::string& path, std::optional<FileFormat> from,
                        std::span<const std::uint8_t> bytes) {
    if (from) return *from;
    if (const auto by_name = fontformats::format_from_extension(path)) return *by_name;
    if (const auto by_content = fontformats::format_from_content(bytes)) return *by_content;
    return FileFormat::ql;
}

std::optional<LoadedFont> load_font(const std::string& path, std::optional<FileFormat> from,
                                    const Placement& placement, std::istream& in,
                                    std::string& error) {
    auto decoded = decode(path, from, placement, in, error);
    if (!decoded) return std::nullopt;
    if (!decoded->font) {
        error = decoded->placement_error;
        return std::nullopt;
    }
    FontFacts& facts = decoded->facts;
    return LoadedFont{facts.format, std::move(facts.kind), facts.file_size,
                      std::move(*decoded->font)};
}

std::optional<FontFacts> describe_font(const std::string& path, std::optional<FileFormat> from,
                                       const Placement& placement, std::istream& in,
                                       std::string& error) {
    auto decoded = decode(path, from, placement, in, error);
    if (!decoded) return std::nullopt;
    if (!decoded->font) decoded->facts.remark = "to convert: " + decoded->placement_error;
    return std::move(decoded->facts);
}

}  // namespace fonttool
