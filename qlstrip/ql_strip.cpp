#include "qlstrip/ql_strip.h"

#include <algorithm>

#include "console/cell_grid.h"
#include "dialogs/file_menu.h"
#include "font/editor_font.h"
#include "font/font_origin.h"
#include "qlstrip/strip_drawing.h"
#include "qlstrip/strip_layout.h"

namespace qlstrip {

std::uint8_t strip_shown = 1;
QlSettings ql_settings;

namespace {

bool on_screen = false;

struct Edited {
    std::uint8_t code = 0;
    const std::vector<std::uint8_t>* rows = nullptr;
};
std::optional<Edited> edited;

// What the strip shows now, with the editor's font and the font last read
// or saved that it was drawn from; nothing before its first drawing.
struct Drawn {
    StripView view;
    font::QlFont image;
    font::QlFont saved;
};
std::optional<Drawn> drawn;

// Whether the state the strip shows is the one it was drawn from: asked
// before every wait, so it copies nothing.
bool unchanged(const Drawn& shown) {
    const StripView& view = shown.view;
    if (view.name != dialogs::file_settings().name || view.origin != font::font_origin ||
        view.settings != ql_settings || view.edited_code.has_value() != edited.has_value())
        return false;
    if (edited) {
        const std::vector<std::uint8_t>& rows = *edited->rows;
        if (*view.edited_code != edited->code || rows.size() < view.edited_rows.size() ||
            !std::equal(view.edited_rows.begin(), view.edited_rows.end(), rows.begin()))
            return false;
    }
    return shown.image == font::font_image && shown.saved == font::saved_font;
}

bool take_strip_key(console::KeyCode key) {
    if (key == console::key_f6) {
        ql_settings.size = next_char_size(ql_settings.size);
    } else if (key == console::key_f7) {
        ql_settings.mode = other_mode(ql_settings.mode);
    } else {
        return false;
    }
    refresh_strip();
    return true;
}

// The view of the editor's state as the strip shows it now.
StripView current_view() {
    StripView view;
    view.name = dialogs::file_settings().name;
    view.origin = font::font_origin;
    view.settings = ql_settings;
    view.font = font::font_image;
    if (edited) {
        view.edited_code = edited->code;
        const std::vector<std::uint8_t>& rows = *edited->rows;
        std::copy_n(rows.begin(), std::min(rows.size(), view.edited_rows.size()),
                    view.edited_rows.begin());
        if (const auto index = font::glyph_index(view.font, edited->code))
            view.font.glyphs[*index] = view.edited_rows;
    }
    view.unsaved = view.font != font::saved_font;
    return view;
}

}  // namespace

StripOnScreen::StripOnScreen() {
    if (strip_shown == 0 || on_screen) return;
    on_screen = true;
    drawn.reset();
    refresher_.emplace(refresh_strip);
}

StripOnScreen::~StripOnScreen() {
    if (!refresher_) return;
    refresher_.reset();
    on_screen = false;
    drawn.reset();
}

bool strip_on_screen() {
    return on_screen;
}

void refresh_strip() {
    if (!on_screen || console::attached_surface() == nullptr) return;
    if (drawn && unchanged(*drawn)) return;
    StripView view = current_view();
    draw_strip(view, drawn ? &drawn->view : nullptr);
    drawn = Drawn{std::move(view), font::font_image, font::saved_font};
}

EditedGlyph::EditedGlyph(std::uint8_t code, const std::vector<std::uint8_t>& rows) {
    edited = Edited{code, &rows};
}

// The strip shows the font again at the next wait: a test's script running
// out inside the editor leaves the screen as the editor had it.
EditedGlyph::~EditedGlyph() {
    edited.reset();
}

StripKeys::StripKeys() {
    if (!on_screen) return;
    hook_.emplace(
        console::KeyHookHandlers{.take_key = take_strip_key, .key_of_press = strip_key_at});
}

console::KeyCode strip_key_at(int x, int y) {
    if (x < 0 || y < 0 || x >= strip_width || y >= strip_height) return 0;
    const base::CellPoint cell = {y / console::cell_height, x / console::cell_width};
    if (csize_setting.contains(cell) || csize_key_name.contains(cell)) return console::key_f6;
    if (mode_setting.contains(cell) || mode_key_name.contains(cell)) return console::key_f7;
    return 0;
}

}  // namespace qlstrip
