// Writing PC Screen Font files (see psf_layout.h): the 256 codes as glyphs
// 8 pixels wide, one byte a row, and the Unicode table if asked for.
#include "fontwriters/psf_writer.h"

#include "fontformats/ql_charset.h"
#include "psf/psf_layout.h"
#include "text/cp437.h"

namespace fontwriters {

namespace {

using namespace psf::psf_layout;

void put_le32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

std::vector<std::uint8_t> psf_bytes(const font::QlFont& font, const PsfWriting& writing) {
    const unsigned top = (writing.height - static_cast<unsigned>(font::ql_glyph_rows)) / 2;
    std::vector<std::uint8_t> out;
    if (writing.version == 1) {
        out = {psf1_magic[0], psf1_magic[1],
               static_cast<std::uint8_t>(writing.unicode_table ? psf1_has_table : 0x00),
               static_cast<std::uint8_t>(writing.height)};
    } else {
        out.assign(std::begin(psf2_magic), std::end(psf2_magic));
        put_le32(out, 0);  // version
        put_le32(out, psf2_header_size);
        put_le32(out, writing.unicode_table ? psf2_has_table : 0);
        put_le32(out, 256);
        put_le32(out, writing.height);  // bytes a glyph: one a row
        put_le32(out, writing.height);
        put_le32(out, 8);
    }
    for (unsigned code = 0; code < 256; ++code) {
        const font::QlGlyph glyph = font::glyph_of(font, code).value_or(font::QlGlyph{});
        for (unsigned r = 0; r < writing.height; ++r)
            out.push_back(r >= top && r < top + font::ql_glyph_rows ? glyph[r - top] : 0);
    }
    if (!writing.unicode_table) return out;
    // Every glyph is listed: a code without a Unicode character under the
    // private use character U+E000 + code, which also tells a reader that
    // the table follows that rule (see psf_placement.cpp).
    for (unsigned code = 0; code < 256; ++code) {
        const char32_t character = fontformats::unicode_name_of_ql(code);
        if (writing.version == 1) {
            out.push_back(static_cast<std::uint8_t>(character));
            out.push_back(static_cast<std::uint8_t>(character >> 8));
            out.push_back(0xFF);
            out.push_back(0xFF);
        } else {
            std::string utf8;
            platform::append_utf8(utf8, character);
            out.insert(out.end(), utf8.begin(), utf8.end());
            out.push_back(0xFF);
        }
    }
    return out;
}

}  // namespace fontwriters
