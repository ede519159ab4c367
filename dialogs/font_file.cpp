// The editor's font files: every font the font tool reads, and the native
// QL file and its C-source text written.
#include "dialogs/font_file.h"

#include <vector>

#include "console/text.h"
#include "font/c_text_lines.h"
#include "font/editor_font.h"
#include "fontformats/font_decoding.h"
#include "text/cp437.h"

namespace dialogs {

std::string font_file_path(std::string_view directory, std::string_view name,
                           std::string_view extension) {
    return console::concat_strings({directory, fileaccess::name_with_extension(name, extension)});
}

namespace {

constexpr std::string_view malformed = "El fichero no tiene formato correcto";

constexpr std::size_t largest_font_bytes = fontformats::largest_font_bytes;

font::SourceFormat source_format(fontformats::FileFormat format) {
    switch (format) {
        case fontformats::FileFormat::ql:
            return font::SourceFormat::ql;
        case fontformats::FileFormat::c:
            return font::SourceFormat::c_text;
        case fontformats::FileFormat::bdf:
            return font::SourceFormat::bdf;
        case fontformats::FileFormat::psf:
            return font::SourceFormat::psf;
        default:
            return font::SourceFormat::none;
    }
}

// The whole file, or nothing when it is larger than any font file.
std::optional<std::vector<std::uint8_t>> read_whole(platform::FileStream& stream) {
    // One byte more than the largest file shows a file too large, and
    // nothing beyond that is ever read.
    stream.limit_reads(largest_font_bytes + 1);
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> piece(64 * 1024);
    while (const std::size_t got = stream.read(piece)) {
        bytes.insert(bytes.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got));
        if (bytes.size() > largest_font_bytes) return std::nullopt;
    }
    return bytes;
}

// Why a font of another format is refused: glyphs taller than the QL's 9
// rows need the rows to keep chosen, which the font tool does; glyphs
// wider than 8 pixels no choice of rows can bring in.
base::Error refusal(const fontformats::DecodedFont& decoded) {
    const bool tall = decoded.facts.format == fontformats::FileFormat::psf ||
                      decoded.facts.format == fontformats::FileFormat::bdf;
    if (!tall || decoded.cell_rows <= font::ql_glyph_rows || decoded.cell_columns > 8)
        return {std::string(malformed)};
    return {console::concat_strings(
        {"Fuente de ", std::to_string(decoded.cell_rows),
         " filas, el QL usa 9: conviértela con marbeta-font convert --rows"_cp437})};
}

}  // namespace

base::Result<FontRead> read_font_file(platform::FileStream& stream, std::string_view path) {
    auto bytes = read_whole(stream);
    if (!bytes) return base::error(std::string(malformed));
    // The native file of the whole font reads as it always has, whatever
    // its name says.
    if (bytes->size() == font::editor_font_size && (*bytes)[0] == 0x00 && (*bytes)[1] == 0xFF) {
        auto parsed = font::parse_editor_font(*bytes);
        if (!parsed) return base::error(std::string(malformed));
        return FontRead{std::move(*parsed), {.format = font::SourceFormat::ql}};
    }
    auto decoded = fontformats::decode_font(path, std::nullopt, std::move(*bytes), {});
    if (!decoded) return base::error(std::string(malformed));
    if (!decoded->font) return refusal(*decoded);
    const font::QlFont& read = *decoded->font;
    FontRead result{font::font_with_range(read, 0, font::ql_code_count - 1),
                    {.format = source_format(decoded->facts.format)}};
    // A QL file's own range is the one it is saved back in.
    if (result.origin.format == font::SourceFormat::ql) {
        result.origin.first_code = read.first_code;
        result.origin.count = static_cast<unsigned>(read.glyphs.size());
    }
    return result;
}

base::Result<void> write_font_file(fileaccess::OpenFile& file, const font::QlFont& font,
                                   FontFormat format) {
    const std::vector<std::uint8_t> bytes = font::ql_font_bytes(font);
    if (format == FontFormat::native) {
        if (!file.stream || file.stream->write(bytes) != bytes.size())
            return base::error("the font was not written whole");
        return base::ok();
    }
    // The first line that cannot be written ends the text: its message is
    // the one error the user can act on, and the old file stays either way.
    for (const std::string& line : font::font_text_lines(bytes))
        if (auto written = fileaccess::write_line(file, line); !written) return written.error();
    return base::ok();
}

}  // namespace dialogs
