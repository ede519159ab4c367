// The main screen and its menu loop. Each entry runs one dialogue that
// returns here; the work area is cleared after every action and the bar
// comes back on the entry last chosen.
#include "shell/main_menu.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "console/display.h"
#include "console/keyboard.h"
#include "console/screen_save.h"
#include "fontfiles/font_image.h"
#include "menus/menu_bar.h"
#include "menus/panel.h"
#include "messages/message_line.h"
#include "platform/cp437.h"
#include "shell/help_pages.h"
#include "shell/options_menu.h"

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

// Single green lines around the bar: page rows 1-3, columns 0-79.
void draw_main_frame() {
    menus::draw_frame(0, 0, 1, 1, 1, 78, 1, 0, 0, 2);
}

void clear_work_area() {
    console::fill_cells(0, 4, 0, 21, 79);
}

// A file dropped on the window while the bar waits: read as a font, then the
// bar goes on with its key help back on the message line.
void open_dropped_font(const MainMenuActions& actions, const std::string& path) {
    const console::SavedScreen bar_help =
        console::save_screen(console::message_line.top, console::message_line.left,
                             console::message_line.bottom, console::message_line.right);
    const console::KeyCode interrupted_last_key = console::last_key;
    if (actions.open_font) actions.open_font(path);
    console::restore_screen(bar_help);
    console::last_key = interrupted_last_key;
}

}  // namespace

void run_main_menu(const MainMenuActions& actions, const std::string& start_font) {
    draw_main_frame();
    // The font starts at character 0 and holds 256 characters; the glyph
    // rows keep what they hold (all zero at start).
    fontfiles::font_image.bytes[0] = fontfiles::font_first_char;
    fontfiles::font_image.bytes[1] = fontfiles::font_last_offset;
    if (!start_font.empty() && actions.open_font) actions.open_font(start_font);
    std::int32_t choice = choice_file;
    bool finished = false;
    while (!finished) {
        {
            const console::DropTarget drops(
                [&actions](const std::string& path) { open_dropped_font(actions, path); });
            choice = menus::menu_bar(console::page_row(2, 2, 77), main_menu_texts, choice);
        }
        switch (choice) {
            case choice_escape:
            case choice_quit:
                finished = messages::ask_yes_no("¿Quieres terminar el programa?"_cp437) != 0;
                // A declined question brings the bar back on "Salida".
                choice = choice_quit;
                break;
            case choice_help:
                help_menu();
                break;
            case choice_file:
                if (actions.file_menu) actions.file_menu();
                break;
            case choice_edit:
                if (actions.edit_menu) actions.edit_menu();
                // The edit menu draws over the main frame.
                draw_main_frame();
                break;
            case choice_options:
                options_menu();
                break;
            default:
                break;
        }
        clear_work_area();
    }
}

}  // namespace shell
