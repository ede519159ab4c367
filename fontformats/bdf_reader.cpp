// BDF input through FreeType's BDF driver, which parses the text, fills the
// properties in and gives each encoded glyph as a one-bit bitmap with its
// offsets from the origin.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H
#include FT_FONT_FORMATS_H

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

#include "fontformats/bdf.h"
#include "fontformats/bdf_scan.h"
#include "fontformats/freetype_error.h"

namespace fontformats {

namespace {

struct LibraryDone {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDone {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDone>;
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDone>;

std::optional<std::string> string_property(FT_Face face, const char* name) {
    BDF_PropertyRec property{};
    if (FT_Get_BDF_Property(face, name, &property) != 0 ||
        property.type != BDF_PROPERTY_TYPE_ATOM || property.u.atom == nullptr)
        return std::nullopt;
    return std::string(property.u.atom);
}

std::optional<int> number_property(FT_Face face, const char* name) {
    BDF_PropertyRec property{};
    if (FT_Get_BDF_Property(face, name, &property) != 0) return std::nullopt;
    if (property.type == BDF_PROPERTY_TYPE_INTEGER) return static_cast<int>(property.u.integer);
    if (property.type == BDF_PROPERTY_TYPE_CARDINAL) return static_cast<int>(property.u.cardinal);
    return std::nullopt;
}

// The name on the header's FONT line, which FreeType keeps to itself;
// empty when the header has none before its properties or glyphs.
std::string font_line(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (std::size_t at = 0; at < text.size();) {
        // A line ends at CR or LF (CR LF leaves an empty line between).
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        if (line.starts_with("STARTPROPERTIES") || line.starts_with("CHARS")) break;
        if (line.starts_with("FONT ") || line.starts_with("FONT\t")) {
            line.remove_prefix(5);
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
                line.remove_prefix(1);
            return std::string(line);
        }
        at = end + 1;
    }
    return "";
}

// The font's character set as REGISTRY-ENCODING, from its properties or
// else from the last two fields of its XLFD name; empty when neither says.
std::string charset_of(FT_Face face, const std::string& name) {
    const char* registry = nullptr;
    const char* encoding = nullptr;
    if (FT_Get_BDF_Charset_ID(face, &encoding, &registry) == 0 && registry && encoding)
        return std::string(registry) + "-" + encoding;
    // -FOUNDRY-FAMILY-...-REGISTRY-ENCODING: 14 dashes before the fields.
    if (name.empty() || name[0] != '-' || std::count(name.begin(), name.end(), '-') != 14)
        return "";
    const std::size_t encoding_dash = name.rfind('-');
    const std::size_t registry_dash = name.rfind('-', encoding_dash - 1);
    if (registry_dash + 1 == encoding_dash || encoding_dash + 1 == name.size()) return "";
    return name.substr(registry_dash + 1);
}

// Unicode, or Latin-1, whose codes are the characters U+0000-00FF.
bool is_unicode_charset(std::string_view charset) {
    auto upper = std::string(charset);
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return upper.starts_with("ISO10646-") || upper == "ISO8859-1";
}

base::Result<BdfGlyph> load_glyph(FT_Face face, FT_ULong encoding, FT_UInt index) {
    if (const FT_Error code = FT_Load_Glyph(face, index, FT_LOAD_DEFAULT); code != 0)
        return base::error("glyph " + std::to_string(encoding) +
                           " cannot be loaded: " + freetype_error(code));
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.rows != 0)
        return base::error("glyph " + std::to_string(encoding) + " is not a one-bit bitmap");
    if (bitmap.width > largest_bdf_glyph_side || bitmap.rows > largest_bdf_glyph_side)
        return base::error("glyph " + std::to_string(encoding) + " is " +
                           std::to_string(bitmap.width) + " x " + std::to_string(bitmap.rows) +
                           " pixels, far too large for a QL cell");
    BdfGlyph glyph;
    glyph.encoding = encoding;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = bitmap.width;
    glyph.rows = bitmap.rows;
    // The rows are copied at the width's own pitch; a glyph FreeType gives
    // no bitmap memory for (an empty BITMAP section) is blank.
    glyph.pitch = (glyph.width + 7) / 8;
    glyph.bits.assign(std::size_t{glyph.rows} * glyph.pitch, 0);
    const auto source_pitch =
        static_cast<unsigned>(bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch);
    if (bitmap.buffer != nullptr && source_pitch >= glyph.pitch) {
        for (unsigned r = 0; r < glyph.rows; ++r) {
            const unsigned source_row = bitmap.pitch < 0 ? glyph.rows - 1 - r : r;
            const unsigned char* row = bitmap.buffer + std::size_t{source_row} * source_pitch;
            std::copy(row, row + glyph.pitch,
                      glyph.bits.begin() + static_cast<std::ptrdiff_t>(r * glyph.pitch));
        }
    }
    return glyph;
}

}  // namespace

base::Result<BdfFont> parse_bdf(std::span<const std::uint8_t> bytes) {
    if (auto scanned = scan_bdf(bytes); !scanned) return scanned.error();
    FT_Library raw_library = nullptr;
    if (FT_Init_FreeType(&raw_library) != 0) return base::error("FreeType cannot start");
    const Library library(raw_library);
    FT_Face raw_face = nullptr;
    const FT_Error opened = FT_New_Memory_Face(library.get(), bytes.data(),
                                               static_cast<FT_Long>(bytes.size()), 0, &raw_face);
    if (opened != 0) return base::error("not a BDF font: " + freetype_error(opened));
    const Face face(raw_face);
    const char* format = FT_Get_Font_Format(face.get());
    if (format == nullptr || std::string_view(format) != "BDF")
        return base::error(std::string("not a BDF font but ") +
                           (format ? format : "another font format"));
    BdfFont font;
    font.name = font_line(bytes);
    font.charset = charset_of(face.get(), font.name);
    font.unicode_registry = is_unicode_charset(font.charset);
    font.ql_private_use =
        string_property(face.get(), std::string(ql_private_use_property).c_str()).value_or("") ==
        ql_private_use_value;
    // FreeType works the ascent out of the glyphs when the property is missing.
    if (face->num_fixed_sizes > 0) FT_Select_Size(face.get(), 0);
    const auto ascent = number_property(face.get(), "FONT_ASCENT");
    const auto descent = number_property(face.get(), "FONT_DESCENT");
    font.ascent = ascent.value_or(static_cast<int>(face->size->metrics.ascender >> 6));
    font.descent = descent.value_or(static_cast<int>(-(face->size->metrics.descender >> 6)));
    // FreeType selects the charmap of a Unicode font by itself; a font of
    // another registry has its one charmap of ENCODING values chosen here.
    if (face->charmap == nullptr && face->num_charmaps > 0)
        FT_Set_Charmap(face.get(), face->charmaps[0]);
    FT_UInt index = 0;
    for (FT_ULong code = FT_Get_First_Char(face.get(), &index); index != 0;
         code = FT_Get_Next_Char(face.get(), code, &index)) {
        auto glyph = load_glyph(face.get(), code, index);
        if (!glyph) return glyph.error();
        font.glyphs.push_back(std::move(*glyph));
    }
    return font;
}

}  // namespace fontformats
