// Reading PC Screen Font files, PSF1 and PSF2 (see psf_layout.h), with
// every header field checked against the file before a glyph is taken.
#include <algorithm>
#include <string>
#include <string_view>

#include "psf/psf_font.h"
#include "psf/psf_layout.h"
#include "text/utf8.h"

namespace psf {

namespace {

using namespace psf_layout;

// Far beyond any real console font; bounds what a damaged header can ask.
constexpr std::uint32_t largest_glyph_count = 65536;
// With both sides held to 64, a PSF2 glyph takes at most 64 * ((64 + 7) / 8) = 512 bytes, and
// 65536 of them 32 MiB.
constexpr std::uint32_t largest_side = 64;

// Needs at + 3 < d.size() and does not check it; parse_psf2 reads its last field at 28, after
// making sure of 32 bytes. Each byte is widened before its shift, since a byte of 0x80 or more
// shifted by 24 would not fit a signed int.
std::uint32_t le32(std::span<const std::uint8_t> d, std::size_t at) {
    return std::uint32_t{d[at]} | std::uint32_t{d[at + 1]} << 8 | std::uint32_t{d[at + 2]} << 16 |
           std::uint32_t{d[at + 3]} << 24;
}

// Copies count glyphs of glyph_size bytes starting at offset. The caller sets font.version first,
// because the error text names it. Bytes after the last glyph are no error: they may be the
// Unicode table.
base::Result<void> take_glyphs(std::span<const std::uint8_t> d, std::size_t offset,
                               std::size_t count, std::size_t glyph_size, PsfFont& font) {
    // For a PSF1 file of 256 glyphs of 8 rows this is 4 + 256 * 8 = 2052, so a file of 2051 bytes
    // is refused.
    const std::size_t needed = offset + count * glyph_size;
    if (needed > d.size())
        return base::error("PSF" + std::to_string(font.version) + " header says " +
                           std::to_string(count) + " glyphs of " + std::to_string(glyph_size) +
                           " bytes (" + std::to_string(needed) + " bytes), the file has " +
                           std::to_string(d.size()));
    // Resized only after the length check, so a count the file cannot back allocates nothing.
    font.glyphs.resize(count);
    for (std::size_t g = 0; g < count; ++g) {
        // With offset 40 and 20 bytes a glyph, glyph 2 starts at byte 80.
        const auto start = d.begin() + static_cast<std::ptrdiff_t>(offset + g * glyph_size);
        font.glyphs[g].assign(start, start + static_cast<std::ptrdiff_t>(glyph_size));
    }
    return base::ok();
}

// The characters a table has listed so far. A character shows one glyph:
// the kernel's map keeps one glyph per character, and the font tool takes
// the first glyph listed. Keeping only a character's first listing bounds
// what the lists hold by the 1,114,112 characters there are, whatever a
// damaged table (the same letter over and over) repeats.
class ListedCharacters {
public:
    // True once per character, which is marked as it is asked about. The range test comes first,
    // as it keeps the index inside listed_.
    bool first_listing(char32_t character) {
        if (character >= listed_.size() || listed_[character]) return false;
        listed_[character] = true;
        return true;
    }

private:
    // One flag for each value from 0 to 0x10FFFF. Each table reader makes its own object, so
    // nothing carries over from one font to the next.
    std::vector<bool> listed_ = std::vector<bool>(0x110000, false);
};

// Runs after take_glyphs, since the number of glyphs decides how many entries are read. Glyphs the
// table does not reach keep empty lists.
void read_psf1_table(std::span<const std::uint8_t> table, PsfFont& font) {
    font.unicode.assign(font.glyphs.size(), {});
    ListedCharacters listed;
    bool in_sequence = false;
    std::size_t g = 0;
    // An odd byte at the end is ignored, and so is whatever follows the last glyph's entry.
    for (std::size_t at = 0; g < font.glyphs.size() && at + 1 < table.size(); at += 2) {
        // Low byte first: AC 20 gives 0x20AC.
        const auto value = static_cast<char32_t>(table[at] | table[at + 1] << 8);
        // Tested before the sequence state, so that the end mark also closes a sequence.
        if (value == 0xFFFF) {
            ++g;
            in_sequence = false;
        } else if (value == 0xFFFE) {
            // Stays set until the glyph's end mark, so all its sequences are passed over. Their
            // characters never reach first_listing and can still be listed singly under a later
            // glyph.
            in_sequence = true;
        } else if (!in_sequence && listed.first_listing(value)) {
            font.unicode[g].push_back(value);
        }
    }
}

// The same walk as for PSF1, over bytes. FE and FF never occur in UTF-8, so they can be recognised
// before anything is decoded.
void read_psf2_table(std::span<const std::uint8_t> table, PsfFont& font) {
    font.unicode.assign(font.glyphs.size(), {});
    ListedCharacters listed;
    const std::string_view text(reinterpret_cast<const char*>(table.data()), table.size());
    bool in_sequence = false;
    std::size_t g = 0;
    // The loop has no step of its own: each branch must move at forward, the last one through
    // decode_utf8, or it would never end.
    for (std::size_t at = 0; g < font.glyphs.size() && at < table.size();) {
        const auto byte = table[at];
        if (byte == 0xFF) {
            ++g;
            ++at;
            in_sequence = false;
        } else if (byte == 0xFE) {
            in_sequence = true;
            ++at;
        } else {
            // The table's characters are UTF-8; what is malformed there is
            // skipped a byte at a time.
            const char32_t character = platform::decode_utf8(text, at);
            // 0xFFFD stands for malformed input here and is dropped before it can be marked as
            // listed.
            if (!in_sequence && character != 0xFFFD && listed.first_listing(character))
                font.unicode[g].push_back(character);
        }
    }
}

base::Result<PsfFont> parse_psf1(std::span<const std::uint8_t> d) {
    if (d.size() < psf1_header_size)
        return base::error("not a PSF1 font: " + std::to_string(d.size()) +
                           " bytes, shorter than its header");
    PsfFont font;
    font.version = 1;
    font.width = 8;
    font.height = d[3];
    // Glyphs of 0 bytes would pass the length check in take_glyphs whatever the file holds.
    if (font.height == 0) return base::error("PSF1 header says glyphs of 0 rows");
    const std::size_t count = (d[2] & psf1_512_glyphs) ? 512 : 256;
    if (auto taken = take_glyphs(d, psf1_header_size, count, font.height, font); !taken)
        return taken.error();
    font.has_unicode_table = (d[2] & (psf1_has_table | psf1_has_sequences)) != 0;
    // take_glyphs has shown that the file reaches this offset. If it ends right there the table is
    // empty, and every glyph gets an empty list.
    if (font.has_unicode_table)
        read_psf1_table(d.subspan(psf1_header_size + count * font.height), font);
    return font;
}

// The checks build on each other: header size, sides, bytes per glyph, count, and only then the
// glyphs themselves.
base::Result<PsfFont> parse_psf2(std::span<const std::uint8_t> d) {
    if (d.size() < psf2_header_size)
        return base::error("not a PSF2 font: " + std::to_string(d.size()) +
                           " bytes, shorter than its header");
    const std::uint32_t header_size = le32(d, 8), flags = le32(d, 12), count = le32(d, 16);
    const std::uint32_t glyph_size = le32(d, 20), height = le32(d, 24), width = le32(d, 28);
    PsfFont font;
    font.version = 2;
    // A header longer than 32 bytes is accepted and its extra bytes skipped, because the glyphs
    // are taken from header_size on.
    if (header_size < psf2_header_size || header_size > d.size())
        return base::error("PSF2 header size " + std::to_string(header_size) +
                           " is not from 32 to the " + std::to_string(d.size()) +
                           " bytes of the file");
    // Must come before the glyph size is compared: the product there is 32-bit and could wrap with
    // unbounded sides.
    if (width == 0 || height == 0 || width > largest_side || height > largest_side)
        return base::error("PSF2 glyphs of " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels: not from 1 to " +
                           std::to_string(largest_side) + " each way");
    // Rows are padded to whole bytes: 12 x 10 pixels take 10 * ((12 + 7) / 8) = 20 bytes.
    if (glyph_size != height * ((width + 7) / 8))
        return base::error("PSF2 header says " + std::to_string(glyph_size) +
                           " bytes a glyph, but " + std::to_string(width) + " x " +
                           std::to_string(height) + " glyphs take " +
                           std::to_string(height * ((width + 7) / 8)));
    if (count == 0 || count > largest_glyph_count)
        return base::error("PSF2 header says " + std::to_string(count) + " glyphs, not from 1 to " +
                           std::to_string(largest_glyph_count));
    font.width = width;
    font.height = height;
    if (auto taken = take_glyphs(d, header_size, count, glyph_size, font); !taken)
        return taken.error();
    font.has_unicode_table = (flags & psf2_has_table) != 0;
    // The table starts where take_glyphs stopped, so the offset is at most the file's length.
    if (font.has_unicode_table)
        read_psf2_table(d.subspan(header_size + std::size_t{count} * glyph_size), font);
    return font;
}

}  // namespace

// Chooses the version by magic number alone. The size tests keep std::equal from reading past a
// short input; an empty one falls through to the error.
base::Result<PsfFont> parse_psf(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= 2 &&
        std::equal(std::begin(psf1_magic), std::end(psf1_magic), bytes.begin()))
        return parse_psf1(bytes);
    if (bytes.size() >= 4 &&
        std::equal(std::begin(psf2_magic), std::end(psf2_magic), bytes.begin()))
        return parse_psf2(bytes);
    return base::error("not a PSF font: no PSF1 (36 04) or PSF2 (72 B5 4A 86) magic number");
}

// A glyphs value beyond the font's own count is cut to that count.
std::size_t psf_non_blank_count(const PsfFont& psf, std::size_t glyphs) {
    std::size_t count = 0;
    for (std::size_t g = 0; g < glyphs && g < psf.glyphs.size(); ++g)
        if (std::any_of(psf.glyphs[g].begin(), psf.glyphs[g].end(),
                        [](std::uint8_t b) { return b != 0; }))
            ++count;
    return count;
}

}  // namespace psf
