// The main screen and its menu loop. Each entry runs one dialogue that
// returns here; the work area is cleared after every action and the bar
// comes back on the entry last chosen.
#include "shell/main_menu.h"

#include <array>
#include <cstdint>
#include <functional>
#include <new>
#include <string_view>

#include "console/display.h"
#include "console/keyboard.h"
#include "console/layout.h"
#include "console/screen_save.h"
#include "font/editor_font.h"
#include "menus/menu_bar.h"
#include "menus/panel.h"
#include "messages/message_line.h"
#include "qlstrip/ql_strip.h"
#include "shell/help_pages.h"
#include "shell/options_menu.h"
#include "shell/work_area.h"
#include "text/cp437.h"

namespace shell {
namespace {

constexpr std::array<std::string_view, 5> main_menu_texts = {">Salida", "E>xplica", ">Fichero",
                                                             ">Edición"_cp437, ">Opciones"};

enum MainChoice : std::int32_t {
    choice_escape = 0,
    choice_quit = 1,
    choice_help = 2,
    choice_file = 3,
    choice_edit = 4,
    choice_options = 5,
};

constexpr base::CellRect main_bar = console::page_row(console::main_bar_row, 2, 77);

// Single green lines around the bar.
void draw_main_frame() {
    menus::draw_panel({.area = console::main_frame}, {});
}

// Runs the dialogue of one main-menu entry (or the reading of a font named
// from outside). Memory running out anywhere in it ends the dialogue with
// the red error "Falta memoria", and the bar comes back as after any other
// action.
void run_action(const std::function<void()>& action) {
    if (!action) return;
    try {
        action();
    } catch (const std::bad_alloc&) {
        messages::show_error("Falta memoria");
    }
}

void open_font(const MainMenuActions& actions, const std::string& path) {
    if (actions.open_font) run_action([&] { actions.open_font(path); });
}

// A file dropped on the window while the bar waits: read as a font, then the
// bar goes on with its key help back on the message line.
void open_dropped_font(const MainMenuActions& actions, const std::string& path) {
    const console::SavedScreen bar_help = console::save_screen(console::message_line);
    const console::KeyCode interrupted_last_key = console::last_key;
    open_font(actions, path);
    console::restore_screen(bar_help);
    console::last_key = interrupted_last_key;
}

}  // namespace

void run_main_menu(const MainMenuActions& actions, const std::string& start_font) {
    draw_main_frame();
    // The QL strip above the page, for as long as the main screen is up.
    const qlstrip::StripOnScreen strip;
    // The font starts at character 0 and holds 256 characters; the glyph
    // rows keep what they hold (all zero at start).
    font::font_image.first_code = 0;
    font::font_image.glyphs.resize(font::ql_code_count);
    std::int32_t choice = choice_file;
    // A font named on the command line is read over the whole main screen,
    // the bar drawn as it waits, as a font dropped on the bar is; the bar
    // then starts as it always does.
    if (!start_font.empty()) {
        menus::show_menu_bar(main_bar, main_menu_texts, choice);
        open_font(actions, start_font);
    }
    bool finished = false;
    while (!finished) {
        {
            const console::DropTarget drops(
                [&actions](const std::string& path) { open_dropped_font(actions, path); });
            const qlstrip::StripKeys strip_keys;
            choice = menus::menu_bar(main_bar, main_menu_texts, choice);
        }
        switch (choice) {
            case choice_escape:
            case choice_quit:
                finished = messages::ask_yes_no("¿Quieres terminar el programa?"_cp437);
                // A declined question brings the bar back on "Salida".
                choice = choice_quit;
                break;
            case choice_help:
                run_action(help_menu);
                break;
            case choice_file:
                run_action(actions.file_menu);
                break;
            case choice_edit:
                run_action(actions.edit_menu);
                // The edit menu draws over the main frame.
                draw_main_frame();
                break;
            case choice_options:
                run_action(options_menu);
                break;
            default:
                break;
        }
        clear_work_area();
    }
}

}  // namespace shell
