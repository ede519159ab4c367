// The screen of a Sinclair QL as its text output draws it: 512 x 256 pixels
// in MODE 4 or MODE 8, one window over the whole screen at 0,0, and the
// SuperBASIC operations on it (PAPER, STRIP, INK, CLS, CSIZE, CURSOR,
// CHAR_USE, BLOCK, PRINT). The model holds the screen memory itself, so the
// QL's own screen dump is what it stores.
//
// What is reproduced, as measured on a QL (Minerva ROM with Toolkit II):
// - A cell is 6, 8, 12 or 16 pixels wide for CSIZE widths 0-3 in MODE 4;
//   MODE 8 draws widths 0 and 1 as 2 and 3. It is 10 rows high, or 20 at
//   height 1 with every row doubled. Row 0 (rows 0-1 doubled) is blank and
//   the glyph's 9 rows follow; widths 0 and 2 draw only glyph columns 0-5.
// - The whole cell is painted: ink on the strip colour.
// - A code that neither font holds is drawn with the first glyph of font 2.
// - PRINT wraps character by character; code 10 starts a new line. Both
//   newlines are pending, as in the QL's console driver: the cursor moves
//   down only when the next character comes, so a line filled to its last
//   whole cell followed by code 10 gives no empty line. A pending newline
//   moves down by the height of the line it ends, whatever CSIZE follows.
// - A newline whose next line would not fit scrolls the window up by one
//   line instead, filling the bottom with paper.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "base/geometry.h"
#include "font/ql_font.h"

namespace qlscreen {

// Coordinates are in 512-units in both modes: in MODE 8 one pixel covers x
// and x + 1.
inline constexpr int screen_width = 512;
inline constexpr int screen_height = 256;
inline constexpr int screen_row_bytes = 128;
inline constexpr std::size_t screen_dump_size = 32768;
static_assert(screen_dump_size == std::size_t{screen_height} * screen_row_bytes);

enum class ScreenMode { mode4, mode8 };

// The QL's colour numbers 0-7. MODE 4 shows four of them: 0 and 1 black,
// 2 and 3 red, 4 and 5 green, 6 and 7 white.
enum class QlColour : std::uint8_t { black, blue, red, magenta, green, cyan, yellow, white };
inline constexpr int ql_colour_count = 8;

// CSIZE width 0-3 and height 0-1.
struct CharSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const CharSize&, const CharSize&) = default;
};

using ScreenMemory = std::array<std::uint8_t, screen_dump_size>;

class QlScreen {
public:
    // MODE m, then a window over the whole screen opened and cleared as
    // SuperBASIC leaves it: PAPER 0 (strip 0 with it), INK 7, CSIZE 0,0, the
    // cursor at 0,0. No font is attached yet: the ROM's fonts are not part of
    // the model, and until use_fonts a character is drawn as a blank cell.
    explicit QlScreen(ScreenMode mode);

    ScreenMode mode() const { return mode_; }

    // PAPER sets the strip colour too, as on the QL.
    void set_paper(QlColour colour);
    void set_strip(QlColour colour);
    void set_ink(QlColour colour);
    QlColour paper() const { return paper_; }
    QlColour strip() const { return strip_; }
    QlColour ink() const { return ink_; }

    // CLS: the window filled with paper, the cursor at 0,0.
    void clear();
    // BLOCK: the rectangle, cut to the window, filled with the colour.
    void fill_block(base::PixelRect rect, QlColour colour);

    // CSIZE; false (nothing changed) when width or height is out of range.
    // A taller cell that would pass the bottom scrolls the window up until
    // the cursor's cell fits.
    bool set_char_size(CharSize size);
    CharSize char_size() const { return char_size_; }
    int cell_width() const;
    int cell_height() const;

    // CURSOR; false (nothing changed) when the cell there would start
    // outside the window or pass its bottom. MODE 8 takes an odd x as x - 1.
    bool set_cursor(base::PixelPoint point);
    base::PixelPoint cursor() const { return position_.cursor; }

    // CHAR_USE: the fonts a character is looked up in, in this order.
    void use_fonts(font::QlFont font1, font::QlFont font2);
    // The glyph drawn for the code: from font 1, else font 2, else font 2's
    // first glyph; blank when no font is attached.
    font::QlGlyph glyph_for(std::uint8_t code) const;

    // Draws the code's cell at the cursor (cut to the window); the cursor
    // stays where it is.
    void draw_char(std::uint8_t code);
    // PRINT of the codes with ';': each one drawn at the cursor and the
    // cursor moved on, wrapping at the right edge; code 10 ends the line.
    void print(std::span<const std::uint8_t> codes);
    void print_code(std::uint8_t code);

    // The colour shown at a point of the window; MODE 4 gives black, red,
    // green or white. A point outside the screen reads as black.
    QlColour pixel(base::PixelPoint point) const;
    // The screen memory: what SBYTES name,131072,32768 saves.
    const ScreenMemory& memory() const { return memory_; }

private:
    enum class PendingNewline { none, implicit, explicit_ };
    // Whether printing draws, or only moves the cursor and counts the rows
    // it would scroll (to find what of a long print can still be seen).
    enum class Output { draw, count_only };

    // Where a print would be after some of its codes: its cursor and any
    // pending newline.
    struct PrintPosition {
        base::PixelPoint cursor;
        PendingNewline pending = PendingNewline::none;
        int pending_line_height = 0;  // the cell height when the newline became pending
    };
    // The first of the codes whose output can still be seen once all are
    // printed, and where the print stands before it.
    std::pair<std::size_t, PrintPosition> last_screenful(std::span<const std::uint8_t> codes) const;

    void new_line();
    void scroll_up(int rows);
    void set_pixel(int x, int y, QlColour colour);
    void fill(base::PixelRect rect, QlColour colour);

    ScreenMode mode_;
    ScreenMemory memory_{};
    QlColour paper_ = QlColour::black;
    QlColour strip_ = QlColour::black;
    QlColour ink_ = QlColour::white;
    CharSize char_size_;
    PrintPosition position_;
    font::QlFont font1_;
    font::QlFont font2_;
    Output output_ = Output::draw;
    long long scrolled_rows_ = 0;  // with Output::count_only: the rows scrolled so far
};

}  // namespace qlscreen
