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
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "text/cp437.h"

namespace {

constexpr int glyph_height = 16;
constexpr int glyph_count = 256;

struct PsfFont {
    std::vector<std::array<std::uint8_t, glyph_height>> glyphs;  // in file order
    std::map<char32_t, std::size_t> glyph_of_code_point;         // first glyph naming each
};

// Reads the whole file; gzread passes an uncompressed file through unchanged.
std::optional<std::vector<std::uint8_t>> read_file(const char* path) {
    gzFile file = gzopen(path, "rb");
    if (file == nullptr) return std::nullopt;
    std::vector<std::uint8_t> data;
    std::array<std::uint8_t, 16384> chunk{};
    int got = 0;
    while ((got = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0)
        data.insert(data.end(), chunk.begin(), chunk.begin() + got);
    const bool failed = got < 0;
    gzclose(file);
    if (failed) return std::nullopt;
    return data;
}

std::uint32_t le32(const std::vector<std::uint8_t>& d, std::size_t at) {
    return std::uint32_t{d[at]} | std::uint32_t{d[at + 1]} << 8 | std::uint32_t{d[at + 2]} << 16 |
           std::uint32_t{d[at + 3]} << 24;
}

bool take_glyphs(const std::vector<std::uint8_t>& d, std::size_t offset, std::size_t count,
                 std::size_t bytes_per_glyph, PsfFont& font) {
    if (bytes_per_glyph != glyph_height || offset + count * bytes_per_glyph > d.size())
        return false;
    for (std::size_t g = 0; g < count; ++g) {
        std::array<std::uint8_t, glyph_height> rows{};
        for (std::size_t r = 0; r < glyph_height; ++r)
            rows[r] = d[offset + g * bytes_per_glyph + r];
        font.glyphs.push_back(rows);
    }
    return true;
}

void name_glyph(PsfFont& font, char32_t code_point, std::size_t glyph) {
    font.glyph_of_code_point.emplace(code_point, glyph);  // keeps the first
}

// PSF1: 16-bit little-endian code points per glyph, 0xFFFE starts a sequence
// (ignored: only single characters are wanted), 0xFFFF ends the glyph.
bool parse_psf1(const std::vector<std::uint8_t>& d, PsfFont& font) {
    const std::uint8_t mode = d[2];
    const std::size_t count = (mode & 0x01) ? 512 : 256;
    if (!take_glyphs(d, 4, count, d[3], font)) return false;
    if (!(mode & 0x06)) return true;
    std::size_t at = 4 + count * d[3];
    bool in_sequence = false;
    for (std::size_t g = 0; g < count && at + 1 < d.size(); at += 2) {
        const auto value = static_cast<char32_t>(d[at] | d[at + 1] << 8);
        if (value == 0xFFFF) {
            ++g;
            in_sequence = false;
        } else if (value == 0xFFFE) {
            in_sequence = true;
        } else if (!in_sequence) {
            name_glyph(font, value, g);
        }
    }
    return true;
}

// PSF2: UTF-8 code points per glyph, 0xFE starts a sequence, 0xFF ends the glyph.
bool parse_psf2(const std::vector<std::uint8_t>& d, PsfFont& font) {
    if (d.size() < 32) return false;
    const std::uint32_t header_size = le32(d, 8), flags = le32(d, 12), count = le32(d, 16);
    const std::uint32_t bytes_per_glyph = le32(d, 20), height = le32(d, 24), width = le32(d, 28);
    if (height != glyph_height || width != 8) return false;
    if (!take_glyphs(d, header_size, count, bytes_per_glyph, font)) return false;
    if (!(flags & 0x01)) return true;
    std::size_t at = header_size + std::size_t{count} * bytes_per_glyph;
    const std::string_view table(reinterpret_cast<const char*>(d.data()) + at, d.size() - at);
    std::size_t pos = 0;
    bool in_sequence = false;
    for (std::size_t g = 0; g < count && pos < table.size();) {
        const auto byte = static_cast<std::uint8_t>(table[pos]);
        if (byte == 0xFF) {
            ++g;
            ++pos;
            in_sequence = false;
        } else if (byte == 0xFE) {
            in_sequence = true;
            ++pos;
        } else {
            const char32_t code_point = platform::decode_utf8(table, pos);
            if (!in_sequence) name_glyph(font, code_point, g);
        }
    }
    return true;
}

// The Unicode characters a code page 437 code may be listed under, best first.
std::vector<char32_t> code_points_of(int code) {
    if (code == 0) return {};
    if (code < 32) return {platform::cp437_low_glyphs[static_cast<std::size_t>(code)]};
    if (code == 0x7F) return {0x7F, 0x2302};  // the PC shows a house sign
    return {platform::cp437_to_unicode(static_cast<std::uint8_t>(code))};
}

std::array<std::uint8_t, glyph_height> glyph_for(const PsfFont& font, int code) {
    if (code == 0) return {};
    for (const char32_t code_point : code_points_of(code)) {
        const auto found = font.glyph_of_code_point.find(code_point);
        if (found != font.glyph_of_code_point.end()) return font.glyphs[found->second];
    }
    const auto index = static_cast<std::size_t>(code);
    return index < font.glyphs.size() ? font.glyphs[index]
                                      : std::array<std::uint8_t, glyph_height>{};
}

bool write_source(const PsfFont& font, const char* path, const char* font_path) {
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
    if (!data || data->size() < 4) {
        std::fprintf(stderr, "make_screen_font: cannot read %s\n", argv[1]);
        return 1;
    }
    PsfFont font;
    const auto& d = *data;
    bool parsed = false;
    if (d[0] == 0x36 && d[1] == 0x04)
        parsed = parse_psf1(d, font);
    else if (d.size() >= 32 && d[0] == 0x72 && d[1] == 0xB5 && d[2] == 0x4A && d[3] == 0x86)
        parsed = parse_psf2(d, font);
    if (!parsed || font.glyphs.empty()) {
        std::fprintf(stderr, "make_screen_font: %s is not an 8 x 16 PSF font\n", argv[1]);
        return 1;
    }
    if (!write_source(font, argv[2], argv[1])) {
        std::fprintf(stderr, "make_screen_font: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
