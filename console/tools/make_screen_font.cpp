// Build-time tool: reads an 8 x 16 PSF font (PSF1 or PSF2, gzipped or not)
// and writes a C++ source holding its 256 glyphs in code page 437 order, so
// the editor carries its screen font inside the executable.
//
// When the font has a Unicode table, each code page 437 code takes the glyph
// that lists the code's Unicode character (the PC's pictures for the control
// codes 1-31, a blank for code 0); a code the table does not name, or a font
// without a table, takes the glyph at its own position in the file.
//
// Usage: make_screen_font FONT.psf[.gz] OUTPUT.cpp
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "psf/gzip_data.h"
#include "psf/psf_font.h"
#include "text/cp437.h"

namespace {

constexpr unsigned glyph_height = 16;
constexpr int glyph_count = 256;
// Far beyond an 8 x 16 font of 512 glyphs and its table.
constexpr std::size_t largest_font_bytes = 1u << 20;

using Glyph = std::array<std::uint8_t, glyph_height>;

struct ScreenGlyphs {
    std::vector<Glyph> glyphs;                            // in file order
    std::map<char32_t, std::size_t> glyph_of_code_point;  // first glyph naming each
};

// The whole file, uncompressed when it is gzipped.
std::optional<std::vector<std::uint8_t>> read_file(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(file),
                                   std::istreambuf_iterator<char>()};
    if (file.bad()) return std::nullopt;
    if (!psf::is_gzip(data)) return data;
    auto plain = psf::gunzip(data, largest_font_bytes);
    if (!plain) return std::nullopt;
    return std::move(*plain);
}

// The glyphs of an 8 x 16 font and the first glyph each character is
// listed under; nullopt for a font of another size.
std::optional<ScreenGlyphs> screen_glyphs(const psf::PsfFont& font) {
    if (font.width != 8 || font.height != glyph_height) return std::nullopt;
    ScreenGlyphs screen;
    for (const auto& rows : font.glyphs) {
        Glyph glyph{};
        std::copy(rows.begin(), rows.end(), glyph.begin());
        screen.glyphs.push_back(glyph);
    }
    for (std::size_t g = 0; g < font.unicode.size(); ++g)
        for (const char32_t code_point : font.unicode[g])
            screen.glyph_of_code_point.emplace(code_point, g);  // keeps the first
    return screen;
}

// The Unicode characters a code page 437 code may be listed under, best first.
std::vector<char32_t> code_points_of(int code) {
    if (code == 0) return {};
    if (code < 32) return {platform::cp437_low_glyphs[static_cast<std::size_t>(code)]};
    if (code == 0x7F) return {0x7F, 0x2302};  // the PC shows a house sign
    return {platform::cp437_to_unicode(static_cast<std::uint8_t>(code))};
}

Glyph glyph_for(const ScreenGlyphs& font, int code) {
    if (code == 0) return {};
    for (const char32_t code_point : code_points_of(code)) {
        const auto found = font.glyph_of_code_point.find(code_point);
        if (found != font.glyph_of_code_point.end()) return font.glyphs[found->second];
    }
    const auto index = static_cast<std::size_t>(code);
    return index < font.glyphs.size() ? font.glyphs[index] : Glyph{};
}

bool write_source(const ScreenGlyphs& font, const char* path, const char* font_path) {
    std::ofstream out(path);
    out << "// Generated at build time from " << font_path << "; do not edit.\n"
        << "#include \"console/display.h\"\n\n"
        << "namespace console {\nnamespace {\n\n"
        << "constexpr ScreenFont glyphs = {\n";
    for (int code = 0; code < glyph_count; ++code) {
        out << "   ";
        for (const std::uint8_t row : glyph_for(font, code)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, " 0x%02X,", row);
            out << hex;
        }
        out << "  // " << code << "\n";
    }
    out << "};\n\n}  // namespace\n\n"
        << "const ScreenFont& screen_font() { return glyphs; }\n\n"
        << "}  // namespace console\n";
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_screen_font FONT.psf[.gz] OUTPUT.cpp\n");
        return 2;
    }
    const auto data = read_file(argv[1]);
    if (!data) {
        std::fprintf(stderr, "make_screen_font: cannot read %s\n", argv[1]);
        return 1;
    }
    const auto parsed = psf::parse_psf(*data);
    const auto font = parsed ? screen_glyphs(*parsed) : std::nullopt;
    if (!font) {
        std::fprintf(stderr, "make_screen_font: %s is not an 8 x 16 PSF font\n", argv[1]);
        return 1;
    }
    if (!write_source(*font, argv[2], argv[1])) {
        std::fprintf(stderr, "make_screen_font: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
