#include "dialogs/file_chooser.h"

#include <utility>

#include "console/text.h"
#include "dialogs/font_file.h"
#include "files/directory_search.h"
#include "files/file_names.h"
#include "menus/list_runner.h"
#include "menus/option_list.h"
#include "menus/panel.h"
#include "messages/message_line.h"
#include "text/cp437.h"

namespace dialogs {

std::uint8_t sort_file_names = 0;

namespace {

// The name without its extension (and its dot).
std::string without_extension(std::string_view name) {
    return std::string(platform::split_extension(name).base);
}

// The chooser's frame, and the list of names inside it.
constexpr menus::Panel chooser_panel = {.area = chooser_frame};
constexpr base::CellRect chooser_list = chooser_panel.area.inner();

// Lets the user pick one of the names in the chooser's frame; the whole
// name chosen, or nothing on Esc.
std::optional<std::string> pick_name(const console::NameList& names) {
    const menus::OptionList list =
        menus::option_list_create(menus::ListKind::column, chooser_list, names);
    const std::int32_t chosen = menus::choose_from_list(list, 1, "Elige uno de los ficheros");
    // The name is taken from the list of names itself, not from the list's
    // display text, which is cut to a screen line: a long name stays whole.
    if (chosen < 1 || chosen > console::name_list_count(names)) return std::nullopt;
    return names.texts[static_cast<std::size_t>(chosen - 1)];
}

}  // namespace

std::optional<console::NameList> scan_directory(std::string_view pattern) {
    platform::DirectorySearch search;
    if (!search.find_first(pattern)) return std::nullopt;
    console::NameList names;
    do {
        console::name_list_append(names, search.name());
    } while (search.find_next());
    return names;
}

std::optional<ChosenFile> choose_file(std::string_view directory, std::string_view mask,
                                      std::string_view extension) {
    menus::draw_panel(chooser_panel, {});
    const std::string pattern = font_file_path(directory, mask, extension);
    messages::show_wait_notice("Buscando ficheros");

    // The frame stays on the screen until the file menu clears its work area.
    auto names = scan_directory(pattern);
    if (!names) {
        messages::show_notice(console::concat_strings(
            {"No se encontrado ningún fichero "_cp437, "\"", pattern, "\""}));
        return std::nullopt;
    }
    if (sort_file_names) console::name_list_sort(*names, console::collate_compare);
    std::optional<std::string> chosen = pick_name(*names);
    if (!chosen) return std::nullopt;
    return ChosenFile{without_extension(*chosen), std::move(*chosen)};
}

}  // namespace dialogs
