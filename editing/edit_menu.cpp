// The edit menu and its whole-font display.
#include "editing/edit_menu.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

#include "console/display.h"
#include "console/keyboard.h"
#include "editing/bitmap_editor.h"
#include "editing/column_labels.h"
#include "fontfiles/font_image.h"
#include "menus/list_runner.h"
#include "menus/option_list.h"
#include "messages/message_line.h"
#include "messages/number_field.h"
#include "platform/cp437.h"

namespace editing {

std::uint8_t show_full_font = 0;

RememberedNumbers remembered_numbers;

namespace {

constexpr std::size_t glyph_rows = fontfiles::font_glyph_rows;
constexpr int glyph_count = static_cast<int>(fontfiles::font_char_count);
constexpr std::uint8_t frame_ink = 4;
constexpr std::uint8_t label_ink = 2;
constexpr std::uint8_t field_paper = 4;
constexpr std::uint8_t field_ink = 7;

// The font display: column labels on pixel row 8, glyph row i on pixel row
// 35 + 16 i, both from byte column 7 in steps of two (pixels of font_view).
constexpr int font_first_byte_col = 7;
constexpr int label_pixel_row = 8;
constexpr int glyphs_pixel_row = 35;

// The 9 row bytes of glyph n (0-255) inside the font image.
std::span<std::uint8_t, glyph_rows> glyph(int n) {
    return std::span<std::uint8_t, glyph_rows>(
        fontfiles::font_image.bytes.data() +
            fontfiles::glyph_row_offset(static_cast<std::size_t>(n), 0),
        glyph_rows);
}

void copy_into(BitmapBuffer& bitmap, std::span<const std::uint8_t, glyph_rows> rows) {
    std::copy(rows.begin(), rows.end(), bitmap.bits.begin());
}

void clear_panel_inside(const menus::Panel& panel) {
    console::fill_cells(0, panel.top + 1, panel.left + 1, panel.bottom - 1, panel.right - 1);
}

// One number prompt on the panel's inner row: the label in the panel's
// colours, then a 3-cell field for 0-255. Columns count from the panel's left.
std::int16_t ask_number(const menus::Panel& panel, int label_col, std::string_view label,
                        std::int16_t value, int field_col) {
    const int row = panel.top + 1;
    console::move_to(row, panel.left + label_col);
    console::set_background(panel.paper);
    console::set_foreground(panel.ink);
    console::put_text(label);
    return messages::edit_number(value, 3, 0, 255, static_cast<std::int16_t>(row),
                                 static_cast<std::int16_t>(panel.left + field_col), field_paper,
                                 field_ink);
}

// The two frames, the column labels and the row labels 0, 16 ... 240.
void draw_edit_screen(const Viewport& font_view, BitmapBuffer& bitmap) {
    menus::draw_frame(0, 0, 1, 15, 1, 30, 5, 0, 0, frame_ink);
    menus::draw_frame(0, 0, 1, 18, 1, 46, 2, 32, 0, frame_ink);
    console::set_background(0);
    console::set_foreground(label_ink);
    for (int i = 0; i < 16; ++i) {
        copy_into(bitmap, column_label_glyphs[static_cast<std::size_t>(i)]);
        draw_bitmap(bitmap, font_view, font_first_byte_col + 2 * i, label_pixel_row,
                    console::Colour::black, console::Colour::green);
        console::move_to(5 + i, 35);
        if (i > 0)
            console::put_unsigned(static_cast<std::uint32_t>(16 * i), 3);
        else
            console::put_signed(0, 3);
    }
}

void edit_character(const menus::Panel& panel, Viewport& editor_view, BitmapBuffer& bitmap) {
    std::int16_t& last_char = remembered_numbers.last_char;
    last_char = ask_char_number(panel, last_char);
    if (console::last_key != console::key_esc) {
        const auto rows = glyph(last_char);
        copy_into(bitmap, rows);
        // After Esc the buffer holds the glyph as it was, so copying back is right either way.
        edit_bitmap(bitmap, editor_view);
        std::copy_n(bitmap.bits.begin(), glyph_rows, rows.begin());
    }
    console::fill_cells(0, editor_view.cells.top, editor_view.cells.left, editor_view.cells.bottom,
                        editor_view.cells.right);
    clear_panel_inside(panel);
}

enum class Combine { copy, add };

void combine_characters(const menus::Panel& panel, Combine how) {
    if (ask_source_and_target(panel, remembered_numbers.copy_source,
                              remembered_numbers.copy_target)) {
        const auto source = glyph(remembered_numbers.copy_source);
        const auto target = glyph(remembered_numbers.copy_target);
        for (std::size_t i = 0; i < glyph_rows; ++i) {
            target[i] =
                how == Combine::copy ? source[i] : static_cast<std::uint8_t>(target[i] | source[i]);
        }
        messages::show_notice(how == Combine::copy ? "Carácter copiado"_cp437
                                                   : "Carácter añadido"_cp437);
    }
    clear_panel_inside(panel);
}

void clear_font() {
    if (messages::ask_yes_no("¿Quieres borrar la fuente completa?"_cp437) == 0) return;
    // The two header bytes stay as they are.
    for (int n = 0; n < glyph_count; ++n) std::ranges::fill(glyph(n), std::uint8_t{0});
    messages::show_notice("Fuente borrada"_cp437);
}

}  // namespace

void show_font(const Viewport& font_view, BitmapBuffer& bitmap) {
    messages::show_wait_notice("Mostrando fuente"_cp437);
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j) {
            copy_into(bitmap, glyph(16 * i + j));
            draw_bitmap(bitmap, font_view, font_first_byte_col + 2 * j, glyphs_pixel_row + 16 * i,
                        console::Colour::black, console::Colour::light_grey);
        }
}

std::int16_t ask_char_number(const menus::Panel& panel, std::int16_t value) {
    return ask_number(panel, 10, "Número:"_cp437, value, 18);
}

bool ask_source_and_target(const menus::Panel& panel, std::int16_t& source, std::int16_t& target) {
    source = ask_number(panel, 3, "Origen:"_cp437, source, 11);
    if (console::last_key == console::key_esc) return false;
    target = ask_number(panel, 17, "Destino:"_cp437, target, 26);
    return console::last_key != console::key_esc;
}

void edit_menu() {
    console::fill_cells(0, 1, 0, 3, 79);
    auto bitmap = bitmap_new(8, 9);
    auto panel = menus::panel_new(2, 0, 4, 31);
    Viewport editor_view = viewport_new({6, 1, 20, 30});
    const Viewport font_view = viewport_new({3, 33, 20, 78});
    constexpr std::array<std::string_view, 5> options = {
        ">Carácter"_cp437, ">Fuente"_cp437, "Co>piar"_cp437, ">Añadir"_cp437, ">Borrar"_cp437};
    menus::OptionList bar = menus::option_list_create(menus::ListKind::bar, {1, 0, 1, 79}, options);
    if (!bitmap || !panel) {
        messages::show_error("Falta memoria"_cp437);
        return;
    }
    menus::draw_frame(0, 0, 1, 1, 1, 30, 2, 0, 0, frame_ink);
    panel->paper = 0;
    panel->ink = label_ink;
    draw_edit_screen(font_view, *bitmap);
    using console::Colour;
    bar.colours = {.paper = Colour::light_grey,
                   .ink = Colour::black,
                   .hl_paper = Colour::red,
                   .hl_ink = Colour::light_grey,
                   .hot_ink = Colour::green,
                   .hl_hot_ink = Colour::green,
                   .disabled_ink = Colour::black,
                   .marker_ink = Colour::black};

    std::int32_t current = 1;
    for (;;) {
        // With the option on, the display follows every change before the bar comes back.
        if (show_full_font != 0) show_font(font_view, *bitmap);
        current = menus::choose_from_list(bar, current, "Elige una de las opciones"_cp437);
        switch (current) {
            case 1:
                edit_character(*panel, editor_view, *bitmap);
                break;
            case 2:
                show_font(font_view, *bitmap);
                messages::show_notice("Así está la fuente ahora"_cp437);
                break;
            case 3:
                combine_characters(*panel, Combine::copy);
                break;
            case 4:
                combine_characters(*panel, Combine::add);
                break;
            case 5:
                clear_font();
                break;
            default:
                break;
        }
        if (current == 0) break;
    }
    menus::panel_free(std::move(panel));
}

}  // namespace editing
