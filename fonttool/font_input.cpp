#include "fonttool/font_input.h"

#include "fontformats/c_text.h"
#include "fonttool/file_io.h"

namespace fonttool {

using fontformats::FileFormat;

const char* const input_options_help =
    "  --from FORMAT    read IN as ql, c, bdf or psf whatever its name\n"
    "  --unicode        BDF and PSF codes are Unicode; map them to the QL's characters\n"
    "  --crop           BDF: cut glyphs that do not fit the 8 x 9 cell\n"
    "  --offset N       PSF and BDF glyphs lower than 9 rows: move them down N rows\n"
    "  --rows F-L       PSF glyphs taller than 9 rows: keep the rows F to L (9 or fewer)\n";

namespace {

// A file read and understood as a QL font, before `info` or `convert`
// looks at it.
struct Decoded {
    LoadedFont loaded{};
    std::size_t characters = 0;
    std::size_t non_blank = 0;
    std::string remark;
};

// A QL font, from its own file or from the numbers of a C text.
Decoded decoded_ql(FileFormat format, fontformats::QlFont font, std::size_t file_size) {
    Decoded decoded;
    const bool native = format == FileFormat::ql;
    decoded.loaded =
        LoadedFont{format, native ? "QL font" : "C text of a QL font", file_size, std::move(font)};
    decoded.characters = decoded.loaded.font.glyphs.size();
    decoded.non_blank = fontformats::non_blank_count(decoded.loaded.font);
    decoded.remark = native ? "header and length agree" : "header and count agree";
    return decoded;
}

std::optional<Decoded> decode(const std::string& path, std::optional<FileFormat> from,
                              const Placement& placement, std::istream& in, std::string& error) {
    (void)placement;
    const auto bytes = read_input(path, in, error);
    if (!bytes) return std::nullopt;
    switch (input_format(path, from, *bytes)) {
        case FileFormat::ql:
            if (auto font = fontformats::parse_ql_font(*bytes, error))
                return decoded_ql(FileFormat::ql, std::move(*font), bytes->size());
            return std::nullopt;
        case FileFormat::c:
            if (auto font = fontformats::parse_c_text(*bytes, error))
                return decoded_ql(FileFormat::c, std::move(*font), bytes->size());
            return std::nullopt;
        case FileFormat::png:
            error = "PNG pictures are written, not read; convert from the font itself";
            return std::nullopt;
        default:
            error = "this format cannot be read yet";
            return std::nullopt;
    }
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
    if (const auto offset = arguments.value("--offset")) {
        const auto value = parse_number(*offset, 0, 8);
        if (!value) {
            error = "option --offset needs a number of rows from 0 to 8, not '" + *offset + "'";
            return false;
        }
        placement.offset = *value;
    }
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
    return std::move(decoded->loaded);
}

std::optional<FontFacts> describe_font(const std::string& path, std::optional<FileFormat> from,
                                       const Placement& placement, std::istream& in,
                                       std::string& error) {
    auto decoded = decode(path, from, placement, in, error);
    if (!decoded) return std::nullopt;
    const LoadedFont& loaded = decoded->loaded;
    return FontFacts{loaded.format,
                     loaded.kind,
                     loaded.file_size,
                     loaded.font.first_code,
                     fontformats::last_code(loaded.font),
                     decoded->characters,
                     decoded->non_blank,
                     decoded->remark};
}

}  // namespace fonttool
