#include "shell/user_options.h"

#include "console/keyboard.h"
#include "dialogs/file_chooser.h"
#include "editing/edit_menu.h"
#include "qlstrip/ql_strip.h"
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

// VistaQL: the QL strip above the page (shown by default).
constexpr std::array<FileOnlyOption, file_only_option_count> file_only = {{
    {"VistaQL", &qlstrip::strip_shown},
}};

}  // namespace

const std::array<UserOption, user_option_count>& user_options() {
    return options;
}

const std::array<FileOnlyOption, file_only_option_count>& file_only_options() {
    return file_only;
}

}  // namespace shell
