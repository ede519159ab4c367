#include "fontformats/font_decoding.h"

#include <algorithm>
#include <span>

#include "font/c_text.h"
#include "fontformats/bdf.h"
#include "fontformats/psf.h"
#include "psf/gzip_data.h"

namespace fontformats {

namespace {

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
DecodedFont decoded_ql(FileFormat format, font::QlFont font) {
    DecodedFont decoded{{}, font::ql_glyph_rows, std::move(font)};
    const bool native = format == FileFormat::ql;
    decoded.facts.kind = native ? "QL font" : "C text of a QL font";
    take_font(decoded.facts, *decoded.font);
    decoded.facts.remark = native ? "header and length agree" : "header and count agree";
    return decoded;
}

base::Result<DecodedFont> decode_psf(std::span<const std::uint8_t> bytes,
                                     const Placement& placement) {
    const auto psf = psf::parse_psf(bytes);
    if (!psf) return psf.error();
    DecodedFont decoded{{},
                        psf->height,
                        psf_to_ql(*psf, placement)};
    decoded.cell_columns = psf->width;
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

base::Result<DecodedFont> decode_bdf(std::span<const std::uint8_t> bytes,
                                     const Placement& placement) {
    const auto bdf = parse_bdf(bytes);
    if (!bdf) return bdf.error();
    DecodedFont decoded{{},
                        static_cast<unsigned>(std::max(bdf->ascent + bdf->descent, 0)),
                        bdf_to_ql(*bdf, placement)};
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
base::Result<DecodedFont> decode_ql(FileFormat format, std::span<const std::uint8_t> bytes) {
    auto parsed = format == FileFormat::ql ? font::parse_ql_font(bytes) : font::parse_c_text(bytes);
    if (!parsed) return parsed.error();
    return decoded_ql(format, std::move(*parsed));
}

base::Result<DecodedFont> decode_format(FileFormat format, std::span<const std::uint8_t> bytes,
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

// The format of a file: `from` when given, else the name's extension, else
// what the content announces, else a QL font (QL names have no extension).
FileFormat input_format(std::string_view path, std::optional<FileFormat> from,
                        std::span<const std::uint8_t> bytes) {
    if (from) return *from;
    if (const auto by_name = format_from_extension(path)) return *by_name;
    if (const auto by_content = format_from_content(bytes)) return *by_content;
    return FileFormat::ql;
}

}  // namespace

base::Result<DecodedFont> decode_font(std::string_view path, std::optional<FileFormat> from,
                                      std::vector<std::uint8_t> bytes, const Placement& placement) {
    const std::size_t file_size = bytes.size();
    // A compressed file (Debian's console fonts are .psf.gz) is read as
    // the file it holds.
    bool compressed = false;
    if (psf::is_gzip(bytes)) {
        auto plain = psf::gunzip(bytes, largest_font_bytes);
        if (!plain) return plain.error();
        bytes = std::move(*plain);
        compressed = true;
    }
    const FileFormat format = input_format(path, from, bytes);
    auto decoded = decode_format(format, bytes, placement);
    if (!decoded) return decoded;
    decoded->facts.format = format;
    decoded->facts.file_size = file_size;
    if (compressed) decoded->facts.kind += " (gzip-compressed)";
    return std::move(*decoded);
}

}  // namespace fontformats
