// Reads character cells back from the surface's pixels by matching them
// against every glyph of the screen font, plain and underlined, in both
// colour assignments.
#include "testing/screen_reader.h"

#include <algorithm>
#include <array>
#include <map>

#include "console/display.h"
#include "platform/host_factory.h"
#include "testing/surface_probe.h"
#include "text/cp437.h"

namespace testing_support {

namespace {

constexpr int cell_width = 8;
constexpr int cell_height = 16;
constexpr int underline_pixel_row = 14;
constexpr int page_row_offset = 3;

using Pattern = std::array<std::uint8_t, cell_height>;

struct GlyphMatch {
    std::uint8_t ch = 0;
    bool underline = false;
    int rank = 0;  // lower is the likelier reading of the pixels
};

// Glyphs that look alike (the blanks 0, 32 and 255; a glyph drawn
// underlined and one whose row 14 is solid anyway) are read as the one a
// screen most likely shows: plain before underlined, printable ASCII, then
// the upper half, then the control-code pictures.
int rank_of(std::uint8_t ch, bool underline) {
    int group = 3;
    if (ch >= 0x20 && ch < 0x7F)
        group = 0;
    else if (ch >= 0x80 && ch < 0xFF)
        group = 1;
    else if (ch >= 0x01 && ch < 0x20)
        group = 2;
    return (underline ? 4 : 0) * 1024 + group * 256 + ch;
}

const std::map<Pattern, GlyphMatch>& glyph_patterns() {
    static const std::map<Pattern, GlyphMatch> patterns = [] {
        std::map<Pattern, GlyphMatch> built;
        const auto& font = console::screen_font();
        for (int code = 0; code < 256; ++code) {
            Pattern plain{};
            for (std::size_t i = 0; i < plain.size(); ++i)
                plain[i] = font[static_cast<std::size_t>(code) * 16 + i];
            Pattern underlined = plain;
            underlined[underline_pixel_row] = 0xFF;
            const auto ch = static_cast<std::uint8_t>(code);
            for (const auto& [pattern, underline] :
                 {std::pair{plain, false}, std::pair{underlined, true}}) {
                const GlyphMatch match{ch, underline, rank_of(ch, underline)};
                auto [at, inserted] = built.emplace(pattern, match);
                if (!inserted && match.rank < at->second.rank) at->second = match;
            }
        }
        return built;
    }();
    return patterns;
}

}  // namespace

Cell read_cell(int page_row, int column) {
    const platform::Surface& pixels = surface();
    const int x0 = column * cell_width;
    const int y0 = (page_row + page_row_offset) * cell_height;
    const std::uint8_t first = pixels.at(x0, y0);
    std::uint8_t second = first;
    Pattern of_first{};  // bit set where the pixel has the first colour
    bool third_colour = false;
    for (int i = 0; i < cell_height; ++i) {
        for (int bit = 0; bit < cell_width; ++bit) {
            const std::uint8_t colour = pixels.at(x0 + bit, y0 + i);
            if (colour == first) {
                of_first[static_cast<std::size_t>(i)] |= static_cast<std::uint8_t>(0x80 >> bit);
            } else if (second == first) {
                second = colour;
            } else if (colour != second) {
                third_colour = true;
            }
        }
    }
    Cell cell;
    if (second == first) {  // a plain cell reads as a blank on its colour
        cell.ch = ' ';
        cell.foreground = cell.background = first;
        return cell;
    }
    Pattern of_second = of_first;
    for (auto& row : of_second) row = static_cast<std::uint8_t>(~row);
    const auto& patterns = glyph_patterns();
    const auto as_first = patterns.find(of_first);    // first colour is the foreground
    const auto as_second = patterns.find(of_second);  // second colour is the foreground
    const bool use_first =
        as_first != patterns.end() &&
        (as_second == patterns.end() || as_first->second.rank <= as_second->second.rank);
    cell.foreground = use_first ? first : second;
    cell.background = use_first ? second : first;
    if (third_colour || (as_first == patterns.end() && as_second == patterns.end())) {
        cell.matched = false;
        return cell;
    }
    const GlyphMatch& match = use_first ? as_first->second : as_second->second;
    cell.ch = match.ch;
    cell.underline = match.underline;
    return cell;
}

// An unmatched cell reads as byte 0, which no matched cell gives (0 looks
// like a blank and reads as one).
std::string read_text(int page_row, int column, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        const Cell cell = read_cell(page_row, column + i);
        text += static_cast<char>(cell.matched ? cell.ch : 0);
    }
    return text;
}

// Control codes read as the PC's pictures for them; an unmatched cell as U+FFFD.
std::string read_text_utf8(int page_row, int column, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        const Cell cell = read_cell(page_row, column + i);
        char32_t code = 0xFFFD;
        if (cell.matched && cell.ch < 0x20)
            code = platform::cp437_low_glyphs[cell.ch];
        else if (cell.matched && cell.ch == 0x7F)
            code = 0x2302;
        else if (cell.matched)
            code = platform::cp437_to_unicode(cell.ch);
        platform::append_utf8(text, code);
    }
    return text;
}

std::string read_row_utf8(int page_row) {
    std::string text = read_text_utf8(page_row, 0, 80);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::ostream& operator<<(std::ostream& out, const Cell& cell) {
    std::string shown;
    platform::append_utf8(shown, cell.ch < 0x20 ? platform::cp437_low_glyphs[cell.ch]
                                                : platform::cp437_to_unicode(cell.ch));
    out << "{'" << shown << "' (" << int{cell.ch} << ") fg " << int{cell.foreground} << " bg "
        << int{cell.background};
    if (cell.underline) out << " underlined";
    if (!cell.matched) out << " UNMATCHED";
    return out << "}";
}

std::string cells_differing(const platform::Surface& screen, int page_row, int column,
                            std::string_view cp437_text, std::uint8_t foreground,
                            std::uint8_t background) {
    std::string differing;
    const auto& font = console::screen_font();
    for (std::size_t i = 0; i < cp437_text.size(); ++i) {
        const auto glyph = static_cast<std::uint8_t>(cp437_text[i]);
        const int c = column + static_cast<int>(i);
        bool same = true;
        for (int y = 0; y < cell_height; ++y)
            for (int x = 0; x < cell_width; ++x) {
                const bool set = (font[glyph * 16u + static_cast<unsigned>(y)] >> (7 - x)) & 1;
                if (screen.at(c * cell_width + x, (page_row + page_row_offset) * cell_height + y) !=
                    (set ? foreground : background))
                    same = false;
            }
        if (!same) differing += std::to_string(c) + " ";
    }
    return differing;
}

}  // namespace testing_support
