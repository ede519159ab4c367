// The edit menu and its whole-font display.
#include "editing/edit_menu.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "console/cell_grid.h"
#include "console/display.h"
#include "console/layout.h"
#include "console/text.h"
#include "editing/bitmap_editor.h"
#include "font/editor_font.h"
#include "font/font_history.h"
#include "font/font_view.h"
#include "menus/list_runner.h"
#include "menus/menu_bar.h"
#include "menus/option_list.h"
#include "menus/panel.h"
#include "messages/message_line.h"
#include "messages/number_field.h"
#include "qlstrip/ql_strip.h"
#include "text/cp437.h"

namespace editing {

std::uint8_t show_full_font = 0;

RememberedNumbers remembered_numbers;

namespace {

using console::Colour;

constexpr std::size_t glyph_rows = font::ql_glyph_rows;
constexpr int glyph_count = static_cast<int>(font::ql_code_count);

// The edit screen: the bar on the main frame's top row, the prompt panel
// under it, the framed editing area below that and the framed font display
// on the right, all framed in red.
constexpr base::CellRect bar_area = console::page_row(1, 0, console::page_columns - 1);
constexpr menus::Panel prompt_panel = {.area = {2, 0, 4, 31}, .ink = Colour::green};
constexpr menus::FrameStyle red_frame = {.ink = Colour::red};
constexpr Colour label_ink = Colour::green;

// The font display: the whole-font view (font/font_view.h) with its top
// left at pixel row 8, column 16 of font_view's area. Its glyphs and column
// labels fall on whole byte columns of the area, its row labels on page
// cells: column labels on pixel row 8 from byte column 7, glyph row i on
// pixel row 35 + 16 i, the row labels in page column 35 from page row 5.
constexpr base::PixelPoint view_origin = {8, 16};

// Where a point of the view is drawn in font_view's area.
struct AreaSpot {
    int byte_col;
    int pixel_row;
};
constexpr AreaSpot area_spot(base::PixelPoint view_point) {
    return {(view_origin.col + view_point.col) / 8, view_origin.row + view_point.row};
}
static_assert((view_origin.col + font::font_view_table_left) % 8 == 0 &&
              font::font_view_pitch % 8 == 0);
static_assert(area_spot(font::column_label_origin(0)).byte_col == 7);
static_assert(area_spot(font::glyph_origin(0)).pixel_row == 35);

// The page cell of a point of the view that falls on a cell's corner.
constexpr base::CellPoint page_cell(base::PixelPoint view_point) {
    return {font_frame.inner().top + (view_origin.row + view_point.row) / console::cell_height,
            font_frame.inner().left + (view_origin.col + view_point.col) / console::cell_width};
}
static_assert((view_origin.row + font::font_view_row_label_top) % console::cell_height == 0 &&
              font::font_view_pitch == console::cell_height);
static_assert(page_cell(font::row_label_origin(0)).row == 5 &&
              page_cell(font::row_label_origin(0)).col == 35);

// One number prompt on the prompt panel's inner row: the label, then a
// 3-cell field for 0-255; columns count from the panel's left.
struct NumberPrompt {
    std::string_view label;
    int label_col;
    int field_col;
};

constexpr NumberPrompt char_prompt = {"Número:"_cp437, 10, 18};
constexpr NumberPrompt source_prompt = {"Origen:", 3, 11};
constexpr NumberPrompt target_prompt = {"Destino:", 17, 26};

// The 9 row bytes of the font's character n (0-255).
std::span<std::uint8_t, glyph_rows> glyph(int n) {
    return font::editor_glyph(static_cast<unsigned>(n));
}

void copy_into(BitmapBuffer& bitmap, std::span<const std::uint8_t, glyph_rows> rows) {
    std::copy(rows.begin(), rows.end(), bitmap.bits.begin());
}

void clear_panel_inside(const menus::Panel& panel) {
    console::fill_cells(Colour::black, panel.area.inner());
}

// Asks for a character number; the number accepted, nothing for Esc.
std::optional<std::int16_t> ask_number(const NumberPrompt& prompt, std::int16_t value) {
    const menus::Panel& panel = prompt_panel;
    const int row = panel.area.top + 1;
    console::move_to(row, panel.area.left + prompt.label_col);
    console::set_background(panel.paper);
    console::set_foreground(panel.ink);
    console::put_text(prompt.label);
    const messages::NumberEntry entry =
        messages::edit_number(value, {.at = {row, panel.area.left + prompt.field_col},
                                      .width = 3,
                                      .min_value = 0,
                                      .max_value = glyph_count - 1,
                                      .paper = Colour::red,
                                      .ink = Colour::light_grey});
    if (!entry.accepted) return std::nullopt;
    return entry.value;
}

// The frames, the column labels and the row labels 0, 16 ... 240.
void draw_edit_screen(const Viewport& font_view, BitmapBuffer& bitmap) {
    menus::draw_panel({.area = editor_frame}, red_frame);
    menus::draw_panel({.area = font_frame}, red_frame);
    console::set_background(Colour::black);
    console::set_foreground(label_ink);
    for (int i = 0; i < 16; ++i) {
        copy_into(bitmap, font::column_label_glyphs[static_cast<std::size_t>(i)]);
        const AreaSpot label = area_spot(font::column_label_origin(i));
        draw_bitmap(bitmap, font_view, label.byte_col, label.pixel_row, Colour::black, label_ink);
        const base::CellPoint row_label = page_cell(font::row_label_origin(i));
        console::move_to(row_label.row, row_label.col);
        if (i > 0)
            console::put_unsigned(static_cast<std::uint32_t>(16 * i),
                                  font::font_view_row_label_digits);
        else
            console::put_signed(0, font::font_view_row_label_digits);
    }
}

void edit_character(Viewport& editor_view, BitmapBuffer& bitmap) {
    std::int16_t& last_char = remembered_numbers.last_char;
    if (const auto number = ask_number(char_prompt, last_char)) {
        last_char = *number;
        font::FontState before = font::current_font_state();
        const auto rows = glyph(last_char);
        copy_into(bitmap, rows);
        // The strip shows the glyph as it stands until it is back in the font.
        const qlstrip::EditedGlyph edited(static_cast<std::uint8_t>(last_char), bitmap.bits);
        // After Esc the buffer holds the glyph as it was, so copying back is right either way.
        edit_bitmap(bitmap, editor_view);
        std::copy_n(bitmap.bits.begin(), glyph_rows, rows.begin());
        font::record_font_change(console::concat_strings({"Editar ", std::to_string(last_char)}),
                                 std::move(before));
    }
    console::fill_cells(Colour::black, editor_view.cells);
    clear_panel_inside(prompt_panel);
}

enum class Combine { copy, add };

// "Origen:", then "Destino:"; Esc at "Origen:" skips "Destino:". A number
// accepted is remembered whether or not the other one is.
void combine_characters(Combine how) {
    RememberedNumbers& numbers = remembered_numbers;
    const auto source = ask_number(source_prompt, numbers.copy_source);
    if (source) numbers.copy_source = *source;
    const auto target = source ? ask_number(target_prompt, numbers.copy_target) : std::nullopt;
    if (target) {
        numbers.copy_target = *target;
        font::FontState before = font::current_font_state();
        const auto from = glyph(numbers.copy_source);
        const auto to = glyph(numbers.copy_target);
        for (std::size_t i = 0; i < glyph_rows; ++i)
            to[i] = how == Combine::copy ? from[i] : static_cast<std::uint8_t>(to[i] | from[i]);
        const std::string source_text = std::to_string(numbers.copy_source);
        const std::string target_text = std::to_string(numbers.copy_target);
        font::record_font_change(
            how == Combine::copy
                ? console::concat_strings({"Copiar ", source_text, " en ", target_text})
                : console::concat_strings({"Añadir "_cp437, source_text, " a ", target_text}),
            std::move(before));
        messages::show_notice(how == Combine::copy ? "Carácter copiado"_cp437
                                                   : "Carácter añadido"_cp437);
    }
    clear_panel_inside(prompt_panel);
}

void clear_font() {
    if (!messages::ask_yes_no("¿Quieres borrar la fuente completa?"_cp437)) return;
    font::FontState before = font::current_font_state();
    // The font keeps its 256 characters from code 0.
    for (int n = 0; n < glyph_count; ++n) std::ranges::fill(glyph(n), std::uint8_t{0});
    font::record_font_change("Borrar la fuente", std::move(before));
    messages::show_notice("Fuente borrada"_cp437);
}

// The edit bar: the bar's own layout, with Ctrl-Z and Ctrl-Y undoing and
// redoing the font's last change where they are pressed, and saying what.
class EditBarLayout final : public menus::ListLayout {
public:
    EditBarLayout(const menus::OptionList& list, const Viewport& font_view, BitmapBuffer& bitmap,
                  std::string_view prompt)
        : bar_(list), font_view_(font_view), bitmap_(bitmap), prompt_(prompt) {
        const auto bar_keys = bar_.move_keys();
        keys_.assign(bar_keys.begin(), bar_keys.end());
        keys_.push_back(console::key_ctrl_z);
        keys_.push_back(console::key_ctrl_y);
    }
    std::span<const console::KeyCode> move_keys() const override { return keys_; }
    std::string_view key_help() const override { return bar_.key_help(); }
    void draw(std::int32_t current) override { bar_.draw(current); }
    base::CellPoint place(std::int32_t item) const override { return bar_.place(item); }
    std::int32_t item_at(base::CellPoint cell) const override { return bar_.item_at(cell); }
    bool move(console::KeyCode key, std::int32_t& current) override {
        if (key != console::key_ctrl_z && key != console::key_ctrl_y)
            return bar_.move(key, current);
        const bool undo = key == console::key_ctrl_z;
        const std::optional<std::string> what =
            undo ? font::undo_font_change() : font::redo_font_change();
        if (!what) {
            console::reject_key();  // nothing left to undo or redo
            return false;
        }
        if (show_full_font != 0) show_font(font_view_, bitmap_);
        messages::show_notice(console::concat_strings({undo ? "Deshecho: " : "Rehecho: ", *what}));
        messages::show_key_help(prompt_, key_help());
        return false;
    }

private:
    menus::BarLayout bar_;
    const Viewport& font_view_;
    BitmapBuffer& bitmap_;
    std::string_view prompt_;
    std::vector<console::KeyCode> keys_;
};

}  // namespace

void show_font(const Viewport& font_view, BitmapBuffer& bitmap) {
    messages::show_wait_notice("Mostrando fuente"_cp437);
    for (int n = 0; n < glyph_count; ++n) {
        copy_into(bitmap, glyph(n));
        const AreaSpot at = area_spot(font::glyph_origin(static_cast<unsigned>(n)));
        draw_bitmap(bitmap, font_view, at.byte_col, at.pixel_row, Colour::black,
                    Colour::light_grey);
    }
}

void edit_menu() {
    console::fill_cells(Colour::black, console::main_frame);
    BitmapBuffer bitmap = *bitmap_new(8, 9);
    Viewport editor_view = viewport_new(editor_frame.inner());
    const Viewport font_view = viewport_new(font_frame.inner());
    constexpr std::array<std::string_view, 5> options = {
        ">Carácter"_cp437, ">Fuente"_cp437, "Co>piar"_cp437, ">Añadir"_cp437, ">Borrar"_cp437};
    menus::OptionList bar = menus::option_list_create(menus::ListKind::bar, bar_area, options);
    bar.colours = {.paper = Colour::light_grey,
                   .ink = Colour::black,
                   .hl_paper = Colour::red,
                   .hl_ink = Colour::light_grey,
                   .hot_ink = Colour::green,
                   .hl_hot_ink = Colour::green,
                   .disabled_ink = Colour::black,
                   .marker_ink = Colour::black};
    menus::draw_panel(prompt_panel, red_frame);
    draw_edit_screen(font_view, bitmap);

    std::int32_t current = 1;
    for (;;) {
        // With the option on, the display follows every change before the bar comes back.
        if (show_full_font != 0) show_font(font_view, bitmap);
        {
            const qlstrip::StripKeys strip_keys;
            constexpr std::string_view prompt = "Elige una de las opciones"_cp437;
            EditBarLayout layout(bar, font_view, bitmap, prompt);
            current = menus::run_list(bar, layout, current, prompt);
        }
        switch (current) {
            case 1:
                edit_character(editor_view, bitmap);
                break;
            case 2:
                show_font(font_view, bitmap);
                messages::show_notice("Así está la fuente ahora"_cp437);
                break;
            case 3:
                combine_characters(Combine::copy);
                break;
            case 4:
                combine_characters(Combine::add);
                break;
            case 5:
                clear_font();
                break;
            default:
                break;
        }
        if (current == 0) break;
    }
}

}  // namespace editing
