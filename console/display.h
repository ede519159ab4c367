// The display layer: the only way anything reaches the screen. It draws
// 8 x 16 character cells on the 640 x 480 graphics screen, laid out as the
// 80 x 25 page (page row p is cell row p + 3), and falls back to the text
// screen only on the stop path.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/colour.h"
#include "console/layout.h"

namespace console {

// The 8 x 16 code page 437 screen font: byte i of glyph g is pixel row i,
// bit 7 the leftmost pixel.
using ScreenFont = std::array<std::uint8_t, 256 * 16>;
const ScreenFont& screen_font();

struct DisplayState {
    std::uint8_t graphics = 0;    // 1 while the graphics screen is in use
    std::uint8_t row = 0;         // cell row of the graphics cursor (page row + 3)
    std::uint8_t column = 0;      // cell column of the graphics cursor
    std::uint8_t foreground = 7;  // colour of glyph pixels
    std::uint8_t background = 0;  // colour of the other pixels of a cell
    std::uint8_t underline = 0;   // glyphs drawn get a solid pixel row 14
    const ScreenFont* font = nullptr;
};

// The one display state; other layers only read `graphics`.
extern DisplayState display;

void display_start(std::uint8_t want_graphics);
void display_stop();
void move_to(int row, int col);
void put_char(std::uint8_t ch);
void put_text(std::string_view text);
void put_text_max(std::string_view text, std::uint8_t max);
void put_unsigned(std::uint32_t value, int width);
void put_signed(std::int32_t value, int width);
void set_underline(std::uint8_t on);
void set_cursor_visible(std::uint8_t on);

void set_foreground(Colour colour);
void set_background(Colour colour);
// Paints the page cells with the colour.
void fill_cells(Colour colour, const base::CellRect& cells);

enum class ScrollDirection { up, down };
// Moves the rows of the page cells by `lines` rows; the vacated rows take the background.
void scroll_cells(ScrollDirection direction, int lines, const base::CellRect& cells);

}  // namespace console
