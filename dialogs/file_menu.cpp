#include "dialogs/file_menu.h"

#include <array>
#include <utility>

#include "console/display.h"
#include "console/keyboard.h"
#include "dialogs/file_chooser.h"
#include "fontfiles/font_image.h"
#include "menus/panel.h"
#include "menus/vertical_menu.h"
#include "messages/message_line.h"
#include "messages/text_field.h"
#include "platform/cp437.h"

namespace dialogs {

namespace {

enum MenuEntry : std::int32_t {
    leave = 0,
    read = 1,
    save = 2,
    directory = 3,
    mask = 4,
    extension = 5
};

// Where a prompt stands: its panel, the title and the field.
struct Prompt {
    std::uint8_t top, left, bottom, right;
    std::string_view title;
    std::uint8_t capacity;
    int field_row, field_column;
};

// Asks for one setting in its panel and returns the field's result. With no
// panel nothing is asked and the value stays, as after Esc.
std::string ask(const Prompt& prompt, std::string_view current) {
    auto panel = menus::panel_new(prompt.top, prompt.left, prompt.bottom, prompt.right);
    if (!panel) {
        console::last_key = console::key_esc;
        return std::string(current);
    }
    menus::draw_frame(menus::frame_single, menus::frame_single, 1, 5, 1,
                      static_cast<std::uint8_t>(prompt.right - prompt.left - 1), prompt.top,
                      prompt.left, 0, 2);
    menus::panel_centred_text(*panel, prompt.title, 2);
    // A chosen name may be longer than the field: the field offers its start.
    std::string result = messages::edit_text(current.substr(0, prompt.capacity), prompt.capacity,
                                             prompt.field_row, prompt.field_column, 4, 7);
    menus::panel_free(std::move(panel));
    return result;
}

// Writes the directory, mask and extension beside their entries.
void draw_values(const menus::Panel& panel, const FileSettings& settings) {
    console::fill_cells(panel.paper, 5, 35, 9, 60);
    console::set_foreground(panel.ink);
    console::set_background(panel.paper);
    const std::array<std::pair<int, const std::string*>, 3> values = {
        {{7, &settings.directory}, {8, &settings.mask}, {9, &settings.extension}}};
    for (const auto& [row, value] : values) {
        console::move_to(row, 35);
        console::put_text_max(*value, 26);
    }
}

// Replaces a setting with a prompt's result unless the prompt ended with Esc.
bool take_unless_esc(std::string& setting, std::string result) {
    if (console::last_key == console::key_esc) return false;
    setting = std::move(result);
    return true;
}

void read_chosen_font(FileSettings& settings) {
    std::string chosen_file;
    const std::string chosen =
        choose_file(settings.directory, settings.mask, settings.extension, &chosen_file);
    if (chosen.empty()) return;
    // The name is kept whole, however long; only the name prompt offers no
    // more than its field holds. The file read is the one listed, whole: with
    // an empty extension or a wildcard in it, the name joined to the
    // extension again would be another file or none.
    settings.name = chosen;
    fontfiles::read_font(settings.directory, chosen_file, "");
}

void save_font(FileSettings& settings) {
    const std::uint8_t format = choose_format();
    if (format == 0) return;
    if (!take_unless_esc(settings.name, ask_file_name(settings.name))) return;
    fontfiles::write_font(
        settings.directory, settings.name, settings.extension,
        format == 1 ? fontfiles::FontFormat::native : fontfiles::FontFormat::c_source);
}

}  // namespace

FileSettings& file_settings() {
    static FileSettings settings;
    return settings;
}

std::string ask_file_name(std::string_view current) {
    return ask({11, 34, 17, 61, "Escribe el nombre:", name_capacity, 15, 41}, current);
}

std::string ask_directory(std::string_view current) {
    return ask({11, 22, 17, 59, "Escribe el directorio:", directory_capacity, 15, 29}, current);
}

std::string ask_mask(std::string_view current) {
    return ask({11, 22, 17, 59, "Escribe la máscara:"_cp437, mask_capacity, 15, 36}, current);
}

std::string ask_extension(std::string_view current) {
    return ask({11, 22, 17, 59, "Escribe la extensión:"_cp437, extension_capacity, 15, 38},
               current);
}

std::uint8_t choose_format() {
    auto panel = menus::panel_new(11, 20, 17, 33);
    if (!panel) {
        messages::show_error("Falta memoria");
        return 0;
    }
    menus::draw_frame(menus::frame_single, menus::frame_single, 1, 5, 1, 12, 11, 20, 0, 2);
    menus::panel_centred_text(*panel, "Formato:", 1);
    const std::array<std::string_view, 2> formats = {">Nativo", ">Texto C"};
    const std::int32_t chosen = menus::vertical_menu({14, 22, 16, 32}, formats, 1);
    menus::panel_free(std::move(panel));
    return chosen == 1 || chosen == 2 ? static_cast<std::uint8_t>(chosen) : 0;
}

void file_menu() {
    auto panel = menus::panel_new(4, 20, 10, 61);
    if (!panel) {
        messages::show_error("Falta memoria");
        return;
    }
    menus::draw_frame(menus::frame_single, menus::frame_single, 1, 5, 1, 40, 4, 20, 0, 2);
    panel->paper = 0;
    panel->ink = 2;
    const std::array<std::string_view, 5> entries = {">Leer", ">Grabar", ">Directorio",
                                                     ">Máscara"_cp437, ">Extensión"_cp437};
    FileSettings& settings = file_settings();
    bool values_drawn = false;
    std::int32_t choice = read;
    do {
        if (!values_drawn) {
            draw_values(*panel, settings);
            values_drawn = true;
        }
        choice = menus::vertical_menu({5, 21, 9, 34}, entries, choice);
        switch (choice) {
            case read:
                read_chosen_font(settings);
                break;
            case save:
                save_font(settings);
                break;
            case directory:
                values_drawn =
                    !take_unless_esc(settings.directory, ask_directory(settings.directory));
                break;
            case mask:
                values_drawn = !take_unless_esc(settings.mask, ask_mask(settings.mask));
                break;
            case extension:
                values_drawn =
                    !take_unless_esc(settings.extension, ask_extension(settings.extension));
                break;
            default:
                break;
        }
        console::fill_cells(0, 11, 0, 21, 79);
    } while (choice != leave);
    menus::panel_free(std::move(panel));
}

}  // namespace dialogs
