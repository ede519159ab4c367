#include "shell/user_options.h"

#include "console/keyboard.h"
#include "dialogs/file_chooser.h"
#include "editing/edit_menu.h"
#include "text/cp437.h"

namespace shell {
namespace {

constexpr std::array<UserOption, user_option_count> options = {{
    {"Sonido", &console::sound_enabled, ">Sonido", "Encendido", "Apagado  "},
    {"Mostrar", &editing::show_full_font, ">Juego", "Visible", "Oculto "},
    {"Ordenar", &dialogs::sort_file_names, ">Orden", "Sí"_cp437, "No"},
}};

// The menu writes a new value over the old one without clearing.
constexpr bool values_cover_each_other() {
    for (const UserOption& option : options)
        if (option.when_on.size() != option.when_off.size()) return false;
    return true;
}
static_assert(values_cover_each_other());

}  // namespace

const std::array<UserOption, user_option_count>& user_options() {
    return options;
}

}  // namespace shell
