// The options dialogue. Choosing an entry flips its option at once and the
// menu comes back on the same entry with the values redrawn; the two values
// of a row have the same length so the new one covers the old.
#include "shell/options_menu.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "console/display.h"
#include "console/keyboard.h"
#include "dialogs/file_chooser.h"
#include "editing/edit_menu.h"
#include "menus/panel.h"
#include "menus/vertical_menu.h"
#include "messages/message_line.h"
#include "platform/cp437.h"

namespace shell {
namespace {

struct OptionRow {
    std::uint8_t* flag;
    std::string_view when_on;
    std::string_view when_off;
};

constexpr std::array<std::string_view, 3> option_texts = {">Sonido", ">Juego", ">Orden"};

}  // namespace

void options_menu() {
    const std::array<OptionRow, 3> rows = {{
        {&console::sound_enabled, "Encendido", "Apagado  "},
        {&editing::show_full_font, "Visible", "Oculto "},
        {&dialogs::sort_file_names, "Sí"_cp437, "No"},
    }};
    auto panel = menus::panel_new(4, 59, 8, 79);
    if (!panel) {
        messages::show_error("Falta memoria");
        return;
    }
    const menus::Panel& p = *panel;
    menus::draw_frame(0, 0, 1, static_cast<std::uint8_t>(p.bottom - p.top - 1), 1,
                      static_cast<std::uint8_t>(p.right - p.left - 1), p.top, p.left, 0, 2);
    std::int32_t choice = 1;
    for (;;) {
        console::set_background(0);
        console::set_foreground(2);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            console::move_to(p.top + 1 + static_cast<int>(i), p.left + 10);
            console::put_text(*rows[i].flag ? rows[i].when_on : rows[i].when_off);
        }
        choice = menus::vertical_menu({p.top + 1, p.left + 1, p.bottom - 1, p.left + 9},
                                      option_texts, choice);
        if (choice < 1 || choice > static_cast<std::int32_t>(rows.size())) break;
        std::uint8_t& flag = *rows[static_cast<std::size_t>(choice - 1)].flag;
        flag = flag == 0 ? 1 : 0;
    }
    // The panel's area is left as it is; the main loop clears the work area.
    menus::panel_free(std::move(panel));
}

}  // namespace shell
