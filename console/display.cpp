// The display layer on the host's screens: character cells drawn pixel by
// pixel on the 640 x 480 surface, or the text console on the stop path.
//
// On the PC the glyphs went straight into the VGA's planes and fills and
// scrolls used the video BIOS; here only the resulting pixels count: a glyph
// repaints its whole cell, fills and scrolls paint or move whole cells.
#include "console/display.h"

#include <cstdio>

#include "console/cell_grid.h"
#include "platform/host_factory.h"

namespace console {

DisplayState display;

namespace {

platform::TextConsole* text_console = nullptr;

// On the text screen only the low three bits of a background take effect.
std::uint8_t text_background(std::uint8_t colour) {
    return static_cast<std::uint8_t>(colour & 0x07);
}

// A zero byte ends a text: nothing after it is drawn.
std::string_view up_to_terminator(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

}  // namespace

void display_start(std::uint8_t want_graphics) {
    platform::Surface* surface = nullptr;
    if (want_graphics == 1) surface = platform::open_graphics_screen();
    if (surface == nullptr) want_graphics = 0;
    if (want_graphics == 0) {
        text_console = &platform::open_text_screen();
        text_console->set_cursor_visible(true);
    } else {
        display.row = page_first_cell_row;
        display.column = 0;
        display.foreground = 7;
        display.background = 0;
        display.underline = 0;
        display.font = &screen_font();
        text_console = nullptr;
    }
    attach_surface(surface);
    display.graphics = want_graphics;
}

void display_stop() {
    attach_surface(nullptr);
    text_console = nullptr;
    platform::close_screen();
}

void move_to(int row, int col) {
    if (display.graphics) {
        display.row = static_cast<std::uint8_t>(row + page_first_cell_row);
        display.column = static_cast<std::uint8_t>(col);
    } else if (text_console != nullptr) {
        text_console->move_to(row, col);
    }
}

void set_underline(std::uint8_t on) {
    display.underline = on;
}

void put_char(std::uint8_t ch) {
    if (display.graphics) {
        draw_glyph(display.row, display.column, ch);
        ++display.column;  // 8 bits: no wrap to the next row
    } else if (text_console != nullptr) {
        const char byte = static_cast<char>(ch);
        text_console->write(std::string_view(&byte, 1), display.foreground,
                            text_background(display.background));
    }
}

void put_text(std::string_view text) {
    text = up_to_terminator(text);
    if (display.graphics) {
        for (const char ch : text) put_char(static_cast<std::uint8_t>(ch));
    } else if (text_console != nullptr && !text.empty()) {
        text_console->write(text, display.foreground, text_background(display.background));
    }
}

void put_text_max(std::string_view text, std::uint8_t max) {
    put_text(text.substr(0, max));
}

// Formatted as the standard formatted-print routine does with "%*lu", into
// 12 bytes: a 32-bit value never needs more than 11 characters.
void put_unsigned(std::uint32_t value, int width) {
    char digits[12];
    std::snprintf(digits, sizeof digits, "%*lu", width, static_cast<unsigned long>(value));
    put_text(digits);
}

void put_signed(std::int32_t value, int width) {
    char digits[12];
    std::snprintf(digits, sizeof digits, "%*ld", width, static_cast<long>(value));
    put_text(digits);
}

void set_cursor_visible(std::uint8_t on) {
    if (!display.graphics && text_console != nullptr) text_console->set_cursor_visible(on == 1);
}

void set_foreground(Colour colour) {
    display.foreground = palette_index(colour);
}

void set_background(Colour colour) {
    display.background = palette_index(colour);
}

void fill_cells(Colour colour, const base::CellRect& cells) {
    const std::uint8_t index = palette_index(colour);
    if (display.graphics) {
        paint_cells(index, cells.translated(page_first_cell_row, 0));
    } else if (text_console != nullptr) {
        text_console->fill(cells.top, cells.left, cells.bottom, cells.right,
                           text_background(index));
    }
}

void scroll_cells(ScrollDirection direction, int lines, const base::CellRect& cells) {
    if (!display.graphics) return;
    move_cell_rows(direction, lines, cells.translated(page_first_cell_row, 0), display.background);
}

}  // namespace console
