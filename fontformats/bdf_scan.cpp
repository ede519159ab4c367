// The BDF text read line by line, as FreeType's BDF driver reads it, only
// far enough to name a fault and to bound what the driver will allocate:
// each glyph's bitmap (its BBX, allocated at BITMAP), each glyph's record
// and each line.
#include "fontformats/bdf_scan.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace fontformats {

namespace {

// Far beyond any real line (a bitmap row of 256 pixels is 64 digits).
constexpr std::size_t longest_line = 4096;
// FreeType numbers a BDF font's glyphs in 16 bits.
constexpr std::size_t most_glyphs = 65535;
// All the bitmaps FreeType allocates, and so the copy of them read: as
// much as 65535 glyphs of 16 x 32 pixels take, twice Unifont's.
constexpr std::size_t most_bitmap_bytes = 4u << 20;
// FreeType allocates the records of the count STARTPROPERTIES and CHARS
// claim; real fonts have a few dozen properties.
constexpr std::size_t most_properties = 1024;

std::string_view first_word(std::string_view line) {
    return line.substr(0, line.find_first_of(" \t"));
}

// The whole numbers after the first word, as many as there are up to `count`.
template <std::size_t count>
std::size_t numbers_after_word(std::string_view line, long (&numbers)[count]) {
    std::size_t found = 0;
    std::size_t at = line.find_first_of(" \t");
    while (found < count && at != std::string_view::npos) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) break;
        const auto [end, fault] =
            std::from_chars(line.data() + at, line.data() + line.size(), numbers[found]);
        if (fault != std::errc{}) break;
        ++found;
        at = static_cast<std::size_t>(end - line.data());
    }
    return found;
}

// The count after the first word ("CHARS 300"), or 0 when there is none;
// one too large to hold is taken as the largest there is.
std::size_t count_after_word(std::string_view line) {
    const std::size_t at = line.find_first_not_of(" \t", first_word(line).size());
    if (at == std::string_view::npos) return 0;
    std::size_t count = 0;
    const auto [end, fault] = std::from_chars(line.data() + at, line.data() + line.size(), count);
    return fault == std::errc::result_out_of_range ? SIZE_MAX : count;
}

// One glyph between STARTCHAR and ENDCHAR.
struct OpenGlyph {
    std::string name;
    long encoding = -1;
    std::size_t start_line = 0;
    long width = 0, height = 0;
    bool in_bitmap = false;
    long rows = 0;

    // The name as a message may show it: the file's bytes reach a terminal,
    // so only printable ASCII passes, and no more than 40 of them.
    std::string label() const {
        if (encoding >= 0) return "glyph " + std::to_string(encoding);
        std::string shown = name.substr(0, 40);
        for (char& ch : shown)
            if (ch < 0x20 || ch > 0x7E) ch = '?';
        return "glyph '" + shown + "'";
    }
};

class Scan {
public:
    explicit Scan(std::size_t file_bytes) : file_bytes_(file_bytes) {}

    base::Result<void> line(std::string_view text);
    base::Result<void> end() const;

private:
    base::Result<void> at_line(const std::string& what) const {
        return base::error("not a BDF font: line " + std::to_string(line_number_) + ": " + what);
    }
    base::Result<void> property_line(std::string_view word);
    base::Result<void> font_line(std::string_view text, std::string_view word);
    base::Result<void> glyph_line(std::string_view text, std::string_view word);
    base::Result<void> glyph_end();

    std::size_t file_bytes_;
    std::size_t line_number_ = 0;
    std::size_t glyph_count_ = 0;
    std::size_t property_count_ = 0;   // the lines of every STARTPROPERTIES so far
    std::size_t bitmap_bytes_ = 0;     // what the BBX of every BITMAP so far allocates
    std::size_t properties_line_ = 0;  // the open STARTPROPERTIES, or 0
    bool started_ = false;
    bool chars_seen_ = false;
    bool in_glyph_ = false;
    bool ended_ = false;
    OpenGlyph glyph_;
};

base::Result<void> Scan::line(std::string_view text) {
    ++line_number_;
    if (text.size() > longest_line)
        return at_line("longer than " + std::to_string(longest_line) + " characters");
    const std::string_view word = first_word(text);
    // FreeType lets comments and empty lines come before STARTFONT.
    if (!started_) {
        if (word == "STARTFONT")
            started_ = true;
        else if (word != "COMMENT" && !text.empty())
            return at_line("no STARTFONT to begin the font");
        return base::ok();
    }
    if (in_glyph_) return glyph_line(text, word);
    if (properties_line_ != 0) return property_line(word);
    return font_line(text, word);
}

base::Result<void> Scan::property_line(std::string_view word) {
    if (word == "ENDPROPERTIES") {
        properties_line_ = 0;
    } else if (++property_count_ > most_properties) {
        return at_line("more than " + std::to_string(most_properties) + " properties");
    } else if (word == "CHARS" || word == "STARTCHAR" || word == "ENDFONT") {
        return at_line("the STARTPROPERTIES of line " + std::to_string(properties_line_) +
                       " has no ENDPROPERTIES");
    }
    return base::ok();
}

base::Result<void> Scan::font_line(std::string_view text, std::string_view word) {
    if (word == "ENDFONT") {
        ended_ = true;
    } else if (word == "STARTPROPERTIES") {
        properties_line_ = line_number_;
        const std::size_t claimed = count_after_word(text);
        if (claimed > most_properties)
            return at_line("STARTPROPERTIES claims more than " + std::to_string(most_properties) +
                           " properties");
        // FreeType's own bound: a property takes at least four bytes.
        if (claimed > file_bytes_ / 4)
            return at_line("STARTPROPERTIES claims " + std::to_string(claimed) +
                           " properties, more than the file's " + std::to_string(file_bytes_) +
                           " bytes can hold");
    } else if (word == "CHARS") {
        chars_seen_ = true;
        if (count_after_word(text) > most_glyphs)
            return at_line("CHARS claims more than " + std::to_string(most_glyphs) + " glyphs");
    } else if (word == "STARTCHAR") {
        if (!chars_seen_) return at_line("a glyph before the CHARS line");
        if (++glyph_count_ > most_glyphs)
            return at_line("more than " + std::to_string(most_glyphs) + " glyphs");
        in_glyph_ = true;
        glyph_ = {};
        glyph_.name = std::string(text.substr(std::min(text.size(), word.size() + 1)));
        glyph_.start_line = line_number_;
    } else if (word == "ENDCHAR" || word == "BITMAP") {
        return at_line(std::string(word) + " outside a glyph");
    }
    return base::ok();
}

base::Result<void> Scan::glyph_line(std::string_view text, std::string_view word) {
    if (word == "ENDCHAR") return glyph_end();
    if (word == "STARTCHAR" || word == "ENDFONT")
        return at_line(glyph_.label() + " (STARTCHAR on line " + std::to_string(glyph_.start_line) +
                       ") has no ENDCHAR");
    if (glyph_.in_bitmap) {
        ++glyph_.rows;
        return base::ok();
    }
    long numbers[2] = {};
    if (word == "ENCODING") {
        if (numbers_after_word(text, numbers) >= 1) glyph_.encoding = numbers[0];
    } else if (word == "BBX") {
        if (numbers_after_word(text, numbers) < 2 || numbers[0] < 0 || numbers[1] < 0)
            return at_line(glyph_.label() + "'s BBX has no width and height");
        glyph_.width = numbers[0];
        glyph_.height = numbers[1];
        // The same words as the reader's for a glyph FreeType gives whole.
        if (glyph_.width > long{largest_bdf_glyph_side} ||
            glyph_.height > long{largest_bdf_glyph_side})
            return base::error(glyph_.label() + " is " + std::to_string(glyph_.width) + " x " +
                               std::to_string(glyph_.height) +
                               " pixels, far too large for a QL cell");
    } else if (word == "BITMAP") {
        glyph_.in_bitmap = true;
        // Every byte of a bitmap takes two hex digits of the file, so a
        // font's bitmaps never need more than half its bytes.
        bitmap_bytes_ += static_cast<std::size_t>((glyph_.width + 7) / 8 * glyph_.height);
        if (bitmap_bytes_ > file_bytes_ / 2)
            return at_line("the glyphs' BBX sizes need " + std::to_string(bitmap_bytes_) +
                           " bytes of bitmap, more than the file's " + std::to_string(file_bytes_) +
                           " bytes can hold");
        if (bitmap_bytes_ > most_bitmap_bytes)
            return at_line("the glyphs' BBX sizes need more than " +
                           std::to_string(most_bitmap_bytes >> 20) +
                           " MiB of bitmap, far more than a font for 8 x 9 cells");
    }
    return base::ok();
}

base::Result<void> Scan::glyph_end() {
    in_glyph_ = false;
    if (glyph_.in_bitmap && glyph_.rows < glyph_.height)
        return at_line(glyph_.label() + "'s BITMAP has " + std::to_string(glyph_.rows) +
                       " rows, its BBX " + std::to_string(glyph_.width) + " x " +
                       std::to_string(glyph_.height) + " needs " + std::to_string(glyph_.height));
    return base::ok();
}

base::Result<void> Scan::end() const {
    if (!started_) return base::error("not a BDF font: no STARTFONT to begin the font");
    if (in_glyph_)
        return base::error("not a BDF font: " + glyph_.label() + " (STARTCHAR on line " +
                           std::to_string(glyph_.start_line) + ") has no ENDCHAR");
    if (!ended_) return base::error("not a BDF font: no ENDFONT at the end");
    return base::ok();
}

}  // namespace

base::Result<void> scan_bdf(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    Scan scan(bytes.size());
    // A line ends at CR, LF or CR LF, as FreeType reads it.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        if (auto checked = scan.line(line); !checked) return checked;
        at = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
        // FreeType reads nothing after ENDFONT.
        if (first_word(line) == "ENDFONT") break;
    }
    return scan.end();
}

}  // namespace fontformats
