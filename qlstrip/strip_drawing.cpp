#include "qlstrip/strip_drawing.h"

#include <array>
#include <optional>

#include "console/display.h"
#include "console/pixel_area.h"
#include "qlstrip/strip_layout.h"
#include "text/cp437.h"

namespace qlstrip {

namespace {

using console::Colour;

// The strip's pixels as an area: its area pixels are the screen's.
constexpr base::PixelRect strip_area = strip_pixels;

void fill(const base::PixelRect& box, Colour colour) {
    console::fill_area_pixels(strip_area, box, colour);
}

// QL columns first..last of the sample's screen: each 8-pixel group of a
// screen row painted once for each colour it shows there.
void paint_sample_columns(const qlscreen::QlScreen& screen, int first, int last) {
    static_assert(sample_left % 8 == 0 && sample_columns % 8 == 0 && ql_column_pixels == 1);
    const int top = sample_top(screen.cell_height());
    for (int y = 0; y < screen.cell_height(); ++y) {
        for (int group = first / 8; group <= last / 8; ++group) {
            std::array<std::uint8_t, qlscreen::ql_colour_count> masks{};
            for (int bit = 0; bit < 8; ++bit) {
                const int x = 8 * group + bit;
                if (x < first || x > last) continue;
                const auto colour = screen.pixel({.row = y, .col = x});
                masks[static_cast<std::size_t>(colour)] |= static_cast<std::uint8_t>(0x80 >> bit);
            }
            for (std::size_t colour = 0; colour < masks.size(); ++colour) {
                if (masks[colour] == 0) continue;
                for (int dy = 0; dy < ql_row_pixels; ++dy)
                    console::paint_area_group(
                        strip_area, sample_left / 8 + group, top + y * ql_row_pixels + dy,
                        masks[colour], screen_colour(static_cast<qlscreen::QlColour>(colour)));
            }
        }
    }
}

// The sample, or with `only_code` just the cells of that code (the rest
// shows the same as before). The rows of the strip above and below the
// sample keep the paper, which they have since the settings last changed.
void draw_sample(const StripView& view, std::optional<std::uint8_t> only_code) {
    static_assert(screen_colour(qlscreen::QlColour::black) == strip_colours.paper);
    const Sample sample = sample_of(view, only_code);
    if (!only_code) {
        paint_sample_columns(sample.screen, 0, sample_columns - 1);
        return;
    }
    const int width = sample.screen.cell_width();
    for (std::size_t i = 0; i < sample.codes.size(); ++i) {
        if (sample.codes[i] != *only_code) continue;
        const int left = static_cast<int>(i) * width;
        paint_sample_columns(sample.screen, left, left + width - 1);
    }
}

// Whether the two views' fonts differ at most in the glyph of `code`.
bool same_font_but(const StripView& a, const StripView& b, std::uint8_t code) {
    if (a.font.first_code != b.font.first_code || a.font.glyphs.size() != b.font.glyphs.size())
        return false;
    const auto index = font::glyph_index(a.font, code);
    for (std::size_t i = 0; i < a.font.glyphs.size(); ++i)
        if (i != index && a.font.glyphs[i] != b.font.glyphs[i]) return false;
    return true;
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
    return std::string("códigos "_cp437) + font::codes_text(origin.first_code, origin.count);
}

std::string csize_text(qlscreen::CharSize size) {
    return "CSIZE " + std::to_string(size.width) + "," + std::to_string(size.height);
}

std::string mode_text(qlscreen::ScreenMode mode) {
    return mode == qlscreen::ScreenMode::mode4 ? "MODE 4" : "MODE 8";
}

void draw_strip(const StripView& view, const StripView* shown) {
    const console::DisplayState kept = console::display;
    // A change of the font or of the edited glyph alone, as at a pixel flip,
    // leaves the texts as they are.
    const bool same_texts = shown != nullptr && shown->name == view.name &&
                            shown->origin == view.origin && shown->unsaved == view.unsaved &&
                            shown->settings == view.settings;
    if (!same_texts) fill(strip_pixels, strip_colours.paper);
    // A flip in the edited glyph redraws the cells that show it alone.
    const bool glyph_alone = same_texts && view.edited_code &&
                             shown->edited_code == view.edited_code &&
                             same_font_but(*shown, view, *view.edited_code);
    draw_sample(view, glyph_alone ? view.edited_code : std::nullopt);
    if (view.edited_code)
        draw_glyph_columns(view);
    else if (same_texts)
        fill(glyph_pixels, strip_colours.paper);
    if (!same_texts) draw_texts(view);
    console::display = kept;
}

}  // namespace qlstrip
