// The ">Edición" entry of the main bar: a framed editing area for one glyph
// beside a framed display of the whole font, under a bar of five options:
// edit one character, show the font, copy one character onto another, add
// (OR) one onto another, and erase the whole font. All changes are made in
// place in the one font image; nothing is written to disk here.
#pragma once

#include <cstdint>

#include "editing/bitmap_buffer.h"
#include "editing/viewport.h"

namespace editing {

// 1 = the edit menu keeps the whole font visible and up to date (0 at start;
// set by the configuration file and the options menu).
extern std::uint8_t show_full_font;

// The character numbers last accepted at the prompts, kept for the whole
// run (0 at start), always within 0-255.
struct RememberedNumbers {
    std::int16_t last_char = 0;    // "Número:" of ">Carácter"
    std::int16_t copy_source = 0;  // "Origen:"
    std::int16_t copy_target = 0;  // "Destino:"
};
extern RememberedNumbers remembered_numbers;

// The red frames of the editing area and of the font display; the zoomed
// glyph and the font are drawn in their insides.
inline constexpr base::CellRect editor_frame = {5, 0, 21, 31};
inline constexpr base::CellRect font_frame = {2, 32, 21, 79};

// Runs the edit menu until Esc in its bar. Called from the main menu.
void edit_menu();

// Draws all 256 glyphs of the font image into the font display, using the
// 8 x 9 buffer as scratch; the "Mostrando fuente" notice stays shown.
void show_font(const Viewport& font_view, BitmapBuffer& bitmap);

}  // namespace editing
