// PSF1: magic 36 04, a mode byte (bit 0: 512 glyphs, bit 1 or 2: Unicode
// table), the glyph height in bytes; glyphs are 8 pixels wide; the table
// lists 16-bit little-endian characters per glyph, FFFE starting a
// sequence and FFFF ending the glyph's entry.
// PSF2: magic 72 B5 4A 86, then little-endian 32-bit version, header size,
// flags (bit 0: Unicode table), glyph count, bytes per glyph, height and
// width; the table lists UTF-8 characters, FE starting a sequence and FF
// ending the glyph's entry.
#include "fontformats/psf.h"

#include <algorithm>
#include <string_view>

#include "fontformats/ql_charset.h"
#include "platform/cp437.h"

namespace fontformats {

namespace {

constexpr std::uint8_t psf1_magic[] = {0x36, 0x04};
constexpr std::uint8_t psf2_magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::size_t psf1_header_size = 4;
constexpr std::size_t psf2_header_size = 32;
constexpr std::uint32_t psf2_has_table = 0x01;
// Far beyond any real console font; bounds what a damaged header can ask.
constexpr std::uint32_t largest_glyph_count = 65536;
constexpr std::uint32_t largest_side = 64;

// Puts four bytes together lowest first: 20 00 00 00 reads as 32. There is no bounds check here,
// so the caller must have at + 3 inside the data; parse_psf2 makes sure of the 32 header bytes
// before its reads, the last of which starts at 28.
std::uint32_t le32(std::span<const std::uint8_t> d, std::size_t at) {
    return std::uint32_t{d[at]} | std::uint32_t{d[at + 1]} << 8 | std::uint32_t{d[at + 2]} << 16 |
           std::uint32_t{d[at + 3]} << 24;
}

void put_le32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Copies the glyph bitmaps out of the file. Both parsers call it before their table reader: it
// proves that the table's start lies within the file, and its resize sets how many entries the
// table can fill. On failure font.glyphs is left as it was. font.version must be set already, as
// the message quotes it.
bool take_glyphs(std::span<const std::uint8_t> d, std::size_t offset, std::size_t count,
                 std::size_t glyph_size, PsfFont& font, std::string& error) {
    const std::size_t needed = offset + count * glyph_size;
    if (needed > d.size()) {
        error = "PSF" + std::to_string(font.version) + " header says " + std::to_string(count) +
                " glyphs of " + std::to_string(glyph_size) + " bytes (" + std::to_string(needed) +
                " bytes), the file has " + std::to_string(d.size());
        return false;
    }
    font.glyphs.resize(count);
    for (std::size_t g = 0; g < count; ++g) {
        const auto start = d.begin() + static_cast<std::ptrdiff_t>(offset + g * glyph_size);
        font.glyphs[g].assign(start, start + static_cast<std::ptrdiff_t>(glyph_size));
    }
    return true;
}

// Entries are matched to glyphs by counting FFFF marks: 41 00 FF FF 42 00 FF FF puts U+0041 under
// glyph 0 and U+0042 under glyph 1. A table that ends early leaves the later lists empty; entries
// past the last glyph and an odd last byte are ignored.
void read_psf1_table(std::span<const std::uint8_t> table, PsfFont& font) {
    font.unicode.assign(font.glyphs.size(), {});
    bool in_sequence = false;
    std::size_t g = 0;
    for (std::size_t at = 0; g < font.glyphs.size() && at + 1 < table.size(); at += 2) {
        const auto value = static_cast<char32_t>(table[at] | table[at + 1] << 8);
        if (value == 0xFFFF) {
            ++g;
            in_sequence = false;
        } else if (value == 0xFFFE) {
            // Characters from here to the FFFF are skipped: they stand for a glyph only together,
            // and listing them singly would offer this glyph for a plain letter.
            in_sequence = true;
        } else if (!in_sequence) {
            font.unicode[g].push_back(value);
        }
    }
}

// The same walk as read_psf1_table, but characters vary in length, so `at` moves by what was read
// instead of by two.
void read_psf2_table(std::span<const std::uint8_t> table, PsfFont& font) {
    font.unicode.assign(font.glyphs.size(), {});
    const std::string_view text(reinterpret_cast<const char*>(table.data()), table.size());
    bool in_sequence = false;
    std::size_t g = 0;
    for (std::size_t at = 0; g < font.glyphs.size() && at < text.size();) {
        // FE and FF never occur in UTF-8, so the marks can be tested before decoding.
        const auto byte = table[at];
        if (byte == 0xFF) {
            ++g;
            ++at;
            in_sequence = false;
        } else if (byte == 0xFE) {
            in_sequence = true;
            ++at;
        } else {
            // Nothing else moves `at` on this path, so the loop depends on decode_utf8 stepping
            // past what it read. The replacement character U+FFFD isn't recorded.
            const char32_t character = platform::decode_utf8(text, at);
            if (!in_sequence && character != 0xFFFD) font.unicode[g].push_back(character);
        }
    }
}

std::optional<PsfFont> parse_psf1(std::span<const std::uint8_t> d, std::string& error) {
    if (d.size() < psf1_header_size) {
        error = "not a PSF1 font: " + std::to_string(d.size()) + " bytes, shorter than its header";
        return std::nullopt;
    }
    PsfFont font;
    font.version = 1;
    font.width = 8;
    // At 8 pixels wide a row is one byte, so the height is also the glyph's size in bytes.
    font.height = d[3];
    if (font.height == 0) {
        error = "PSF1 header says glyphs of 0 rows";
        return std::nullopt;
    }
    const std::size_t count = (d[2] & 0x01) ? 512 : 256;
    if (!take_glyphs(d, psf1_header_size, count, font.height, font, error)) return std::nullopt;
    font.has_unicode_table = (d[2] & 0x06) != 0;
    if (font.has_unicode_table)
        read_psf1_table(d.subspan(psf1_header_size + count * font.height), font);
    return font;
}

std::optional<PsfFont> parse_psf2(std::span<const std::uint8_t> d, std::string& error) {
    if (d.size() < psf2_header_size) {
        error = "not a PSF2 font: " + std::to_string(d.size()) + " bytes, shorter than its header";
        return std::nullopt;
    }
    const std::uint32_t header_size = le32(d, 8), flags = le32(d, 12), count = le32(d, 16);
    const std::uint32_t glyph_size = le32(d, 20), height = le32(d, 24), width = le32(d, 28);
    PsfFont font;
    font.version = 2;
    // Glyphs start at the size given here, so a header longer than 32 bytes is stepped over.
    if (header_size < psf2_header_size || header_size > d.size()) {
        error = "PSF2 header size " + std::to_string(header_size) + " is not from 32 to the " +
                std::to_string(d.size()) + " bytes of the file";
        return std::nullopt;
    }
    // Must come before the size check below: with both sides at most 64, the product there is at
    // most 512 and can't overflow.
    if (width == 0 || height == 0 || width > largest_side || height > largest_side) {
        error = "PSF2 glyphs of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels: not from 1 to " + std::to_string(largest_side) + " each way";
        return std::nullopt;
    }
    // Rows are padded to whole bytes: a 12 x 24 glyph takes (12 + 7) / 8 = 2 bytes a row, 48 in
    // all.
    if (glyph_size != height * ((width + 7) / 8)) {
        error = "PSF2 header says " + std::to_string(glyph_size) + " bytes a glyph, but " +
                std::to_string(width) + " x " + std::to_string(height) + " glyphs take " +
                std::to_string(height * ((width + 7) / 8));
        return std::nullopt;
    }
    if (count == 0 || count > largest_glyph_count) {
        error = "PSF2 header says " + std::to_string(count) + " glyphs, not from 1 to " +
                std::to_string(largest_glyph_count);
        return std::nullopt;
    }
    font.width = width;
    font.height = height;
    if (!take_glyphs(d, header_size, count, glyph_size, font, error)) return std::nullopt;
    font.has_unicode_table = (flags & psf2_has_table) != 0;
    if (font.has_unicode_table)
        read_psf2_table(d.subspan(header_size + std::size_t{count} * glyph_size), font);
    return font;
}

// One row of a glyph of up to 8 pixels as a QL row; the padding bits right
// of a narrower glyph stay clear even when a file sets them.
std::uint8_t row_byte(const PsfFont& psf, const std::vector<std::uint8_t>& glyph, unsigned row) {
    // The low byte keeps the leftmost `width` bits: width 5 gives 0x07F8, cut to 0xF8, and width 8
    // gives 0xFF. Indexing by row works only for glyphs of one byte a row, which psf_to_ql checks
    // first.
    const auto mask = static_cast<std::uint8_t>(0xFF00u >> psf.width);
    return static_cast<std::uint8_t>(glyph[row] & mask);
}

// The first glyph listed under the character, or null.
const std::vector<std::uint8_t>* glyph_listing(const PsfFont& psf, char32_t character) {
    // Indexes psf.unicode by glyph, so the table must have been read; psf_to_ql refuses a font
    // without one before it gets here.
    for (std::size_t g = 0; g < psf.glyphs.size(); ++g)
        if (std::find(psf.unicode[g].begin(), psf.unicode[g].end(), character) !=
            psf.unicode[g].end())
            return &psf.glyphs[g];
    return nullptr;
}

// The glyph each QL code takes: the one at its own position, or the one
// its Unicode character is listed under (the character the code is written
// as before its look-alike); null where there is none.
std::vector<const std::vector<std::uint8_t>*> glyphs_by_code(const PsfFont& psf, bool unicode) {
    std::vector<const std::vector<std::uint8_t>*> by_code(256, nullptr);
    if (!unicode) {
        for (std::size_t code = 0; code < 256 && code < psf.glyphs.size(); ++code)
            by_code[code] = &psf.glyphs[code];
        return by_code;
    }
    // Codes not in ql_charset stay null. For code 0xB0, all glyphs are searched for U+00B5 before
    // U+03BC is tried, so a glyph listed under the first wins even if it comes later.
    for (const QlCharacter& entry : ql_charset) {
        by_code[entry.code] = glyph_listing(psf, entry.unicode);
        if (!by_code[entry.code] && entry.also != 0)
            by_code[entry.code] = glyph_listing(psf, entry.also);
    }
    return by_code;
}

}  // namespace

// Picks the parser by magic number. The size tests come first so that std::equal doesn't read past
// the end of a short file. The two magics differ in their first byte, so at most one can match.
std::optional<PsfFont> parse_psf(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() >= 2 &&
        std::equal(std::begin(psf1_magic), std::end(psf1_magic), bytes.begin()))
        return parse_psf1(bytes, error);
    if (bytes.size() >= 4 &&
        std::equal(std::begin(psf2_magic), std::end(psf2_magic), bytes.begin()))
        return parse_psf2(bytes, error);
    error = "not a PSF font: no PSF1 (36 04) or PSF2 (72 B5 4A 86) magic number";
    return std::nullopt;
}

std::optional<QlFont> psf_to_ql(const PsfFont& psf, const PsfPlacement& placement,
                                std::string& error) {
    if (psf.width > 8) {
        error = "PSF glyphs are " + std::to_string(psf.width) + " pixels wide; a QL character is 8";
        return std::nullopt;
    }
    unsigned first_row = 0, row_count = psf.height;
    if (placement.rows) {
        if (placement.rows->second >= psf.height) {
            error = "--rows " + std::to_string(placement.rows->first) + "-" +
                    std::to_string(placement.rows->second) + " passes the glyphs' " +
                    std::to_string(psf.height) + " rows (0-" + std::to_string(psf.height - 1) + ")";
            return std::nullopt;
        }
        // Both ends are included: 3-11 gives first_row 3 and row_count 9.
        first_row = placement.rows->first;
        row_count = placement.rows->second - placement.rows->first + 1;
    } else if (psf.height > ql_glyph_rows) {
        // The example in the message is the middle of the glyph: height 16 gives (16 - 9) / 2 = 3,
        // so 3-11.
        error = "PSF glyphs are " + std::to_string(psf.height) +
                " rows high; choose the 9 to keep with --rows FIRST-LAST (for example --rows " +
                std::to_string((psf.height - 9) / 2) + "-" +
                std::to_string((psf.height - 9) / 2 + 8) + ")";
        return std::nullopt;
    }
    if (placement.offset + row_count > ql_glyph_rows) {
        error = std::to_string(row_count) + " rows moved down " + std::to_string(placement.offset) +
                " pass the 9 rows of a QL character";
        return std::nullopt;
    }
    if (placement.unicode && !psf.has_unicode_table) {
        error = "the PSF font has no Unicode table for --unicode";
        return std::nullopt;
    }
    const auto by_code = glyphs_by_code(psf, placement.unicode);
    // The font holds the codes from the first to the last that has a glyph
    // (a PSF of fewer than 256 glyphs, or a table naming only some).
    unsigned first = 0, last = 255;
    while (first < 255 && !by_code[first]) ++first;
    while (last > first && !by_code[last]) --last;
    // The first loop stops at 255 without testing that code, so a font with no glyph for any code
    // ends up here with first and last both 255.
    if (!by_code[first]) {
        error = "the PSF font's Unicode table names none of the QL's characters";
        return std::nullopt;
    }
    // A table naming only A to Z gives first 0x41 and last 0x5A, so 26 glyphs.
    QlFont font;
    font.first_code = static_cast<std::uint8_t>(first);
    font.glyphs.resize(last - first + 1);
    for (unsigned code = first; code <= last; ++code) {
        // A gap keeps the default glyph from resize, so that code - first stays the right index
        // for the codes after it.
        if (!by_code[code]) continue;
        for (unsigned r = 0; r < row_count; ++r)
            font.glyphs[code - first][placement.offset + r] =
                row_byte(psf, *by_code[code], first_row + r);
    }
    return font;
}

// Writes the header, 256 glyphs in code order at one byte a row, then the table if asked for.
// Glyph n is code n, so psf_to_ql without `unicode` finds each glyph at its own code again.
std::vector<std::uint8_t> psf_bytes(const QlFont& font, const PsfWriting& writing) {
    // Centres the 9 rows: height 16 gives top 3, so the glyph fills rows 3-11, with 3 blank rows
    // above and 4 below.
    const unsigned top = (writing.height - static_cast<unsigned>(ql_glyph_rows)) / 2;
    std::vector<std::uint8_t> out;
    if (writing.version == 1) {
        out = {psf1_magic[0], psf1_magic[1],
               static_cast<std::uint8_t>(writing.unicode_table ? 0x02 : 0x00),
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
        // A code the font lacks is written as a blank glyph; leaving it out would shift the later
        // ones.
        const QlGlyph glyph = glyph_of(font, code).value_or(QlGlyph{});
        for (unsigned r = 0; r < writing.height; ++r)
            out.push_back(r >= top && r < top + ql_glyph_rows ? glyph[r - top] : 0);
    }
    if (!writing.unicode_table) return out;
    for (unsigned code = 0; code < 256; ++code) {
        // A code without a character still gets its end mark, since readers count marks to find
        // the glyph. Code 0x60 (U+00A3) is written as A3 00 FF FF in PSF1 and C2 A3 FF in PSF2.
        // Two bytes are enough in PSF1 because ql_charset has nothing above U+FFFF.
        const auto character = unicode_of_ql(code);
        if (writing.version == 1) {
            if (character) {
                out.push_back(static_cast<std::uint8_t>(*character));
                out.push_back(static_cast<std::uint8_t>(*character >> 8));
            }
            out.push_back(0xFF);
            out.push_back(0xFF);
        } else {
            std::string utf8;
            if (character) platform::append_utf8(utf8, *character);
            out.insert(out.end(), utf8.begin(), utf8.end());
            out.push_back(0xFF);
        }
    }
    return out;
}

// Looks at whole bytes, so set padding bits count as ink here, unlike in row_byte. `glyphs` may be
// more than the font has.
std::size_t psf_non_blank_count(const PsfFont& psf, std::size_t glyphs) {
    std::size_t count = 0;
    for (std::size_t g = 0; g < glyphs && g < psf.glyphs.size(); ++g)
        if (std::any_of(psf.glyphs[g].begin(), psf.glyphs[g].end(),
                        [](std::uint8_t b) { return b != 0; }))
            ++count;
    return count;
}

}  // namespace fontformats
