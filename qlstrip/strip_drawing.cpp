#include "qlstrip/strip_drawing.h"

#include "console/display.h"
#include "console/pixel_area.h"
#include "platform/cp437.h"
#include "qlstrip/strip_layout.h"

namespace qlstrip {

namespace {

using console::Colour;

// The strip's pixels as an area: page rows -3 to -1 are cell rows 0-2.
constexpr console::PixelArea strip_area = {strip_pixels.left, strip_pixels.top,
                                           strip_pixels.width(), strip_pixels.height()};

void fill(const base::PixelRect& box, Colour colour) {
    console::fill_area_pixels(strip_area, {box.left, box.top, box.right, box.bottom}, colour);
}

// The sample's QL pixels, each row of them as runs of one colour.
void draw_sample(const StripView& view) {
    const qlscreen::QlScreen screen = sample_screen(view);
    const int top = sample_top(screen.cell_height());
    for (int y = 0; y < screen.cell_height(); ++y) {
        int run_start = 0;
        qlscreen::QlColour run_colour = screen.pixel({0, y});
        for (int x = 1; x <= sample_columns; ++x) {
            const qlscreen::QlColour colour =
                x < sample_columns ? screen.pixel({x, y}) : qlscreen::QlColour{};
            if (x < sample_columns && colour == run_colour) continue;
            fill(base::PixelRect::sized(top + y * ql_row_pixels,
                                        sample_left + run_start * ql_column_pixels,
                                        ql_row_pixels, (x - run_start) * ql_column_pixels),
                 screen_colour(run_colour));
            run_start = x;
            run_colour = colour;
        }
    }
}

// The edited glyph's 8 x 9 pixels, the columns the CSIZE drops in red.
void draw_glyph_columns(const StripView& view) {
    const bool drops = drops_right_columns(view.settings);
    const StripColours& c = strip_colours;
    for (int row = 0; row < 9; ++row) {
        const std::uint8_t bits = view.edited_rows[static_cast<std::size_t>(row)];
        for (int col = 0; col < 8; ++col) {
            const bool set = (bits & (0x80 >> col)) != 0;
            const bool dropped = drops && col >= 6;
            const Colour colour = dropped ? (set ? c.dropped_set : c.dropped_clear)
                                          : (set ? c.glyph_set : c.glyph_clear);
            fill(base::PixelRect::sized(glyph_pixels.top + row * glyph_row_pixels,
                                        glyph_pixels.left + col * glyph_column_pixels,
                                        glyph_row_pixels, glyph_column_pixels),
                 colour);
        }
    }
}

// Text at a strip cell: cell row r is page row r - 3.
void put_at(base::CellPoint at, Colour ink, std::string_view text, int room = 80) {
    console::set_background(strip_colours.paper);
    console::set_foreground(ink);
    console::move_to(at.row - console::page_first_cell_row, at.col);
    console::put_text_max(text, static_cast<std::uint8_t>(room));
}

void draw_texts(const StripView& view) {
    const StripColours& c = strip_colours;
    put_at(name_at, c.name, view.name.empty() ? std::string_view("(sin nombre)") : view.name,
           name_room);
    put_at(key_names.top_left(), c.keys, "F6 CSIZE F7 MODE");
    put_at(range_at, c.range, range_text(view.origin));
    if (view.unsaved) put_at(unsaved_at, c.unsaved, "* sin grabar");
    put_at(csize_setting.top_left(), c.settings, csize_text(view.settings.size));
    put_at(mode_setting.top_left(), c.settings, mode_text(view.settings.mode));
    if (drops_right_columns(view.settings)) put_at(dropped_at, c.dropped, "columnas 6-7 perdidas");
}

}  // namespace

std::string range_text(const font::FontOrigin& origin) {
    const unsigned last = (origin.first_code + origin.count - 1) & 0xFFu;
    return std::string("códigos "_cp437) + std::to_string(origin.first_code) + "-" + std::to_string(last);
}

std::string csize_text(qlscreen::CharSize size) {
    return "CSIZE " + std::to_string(size.width) + "," + std::to_string(size.height);
}

std::string mode_text(qlscreen::ScreenMode mode) {
    return mode == qlscreen::ScreenMode::mode4 ? "MODE 4" : "MODE 8";
}

void draw_strip(const StripView& view) {
    const console::DisplayState kept = console::display;
    fill(strip_pixels, strip_colours.paper);
    draw_sample(view);
    if (view.edited_code) draw_glyph_columns(view);
    draw_texts(view);
    console::display = kept;
}

}  // namespace qlstrip
