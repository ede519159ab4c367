#include "dialogs/file_menu.h"

#include <array>
#include <optional>
#include <utility>

#include "console/display.h"
#include "console/layout.h"
#include "console/text.h"
#include "dialogs/file_chooser.h"
#include "dialogs/font_file.h"
#include "dialogs/open_font.h"
#include "fileaccess/file_access.h"
#include "font/editor_font.h"
#include "font/font_origin.h"
#include "font/range_save.h"
#include "menus/panel.h"
#include "menus/vertical_menu.h"
#include "messages/message_line.h"
#include "messages/text_field.h"
#include "text/cp437.h"

namespace dialogs {

namespace {

using console::Colour;

enum MenuEntry : std::int32_t {
    leave = 0,
    read = 1,
    save = 2,
    directory = 3,
    mask = 4,
    extension = 5
};

// The menu's panel with its entries, and the current values beside them
// filling the rest of the inside.
constexpr menus::Panel menu_panel = {.area = {4, 20, 10, 61}, .ink = Colour::green};
constexpr base::CellRect menu_inside = menu_panel.area.inner();
constexpr int menu_entries_width = 14;
constexpr base::CellRect menu_entries = base::CellRect::sized(
    menu_inside.top, menu_inside.left, menu_inside.height(), menu_entries_width);
constexpr base::CellRect menu_values = {menu_inside.top, menu_entries.right + 1, menu_inside.bottom,
                                        menu_inside.right};
constexpr int directory_row = 7;
constexpr int mask_row = 8;
constexpr int extension_row = 9;
// Where the prompts, the format dialogue and the chooser open; cleared
// after every choice.
constexpr base::CellRect dialogue_area = {11, 0, 21, console::page_columns - 1};

constexpr menus::FrameStyle green_single_frame = {};

// Where a prompt stands: its panel, the title and the field.
struct Prompt {
    base::CellRect area;
    std::string_view title;
    std::uint8_t capacity;
    base::CellPoint field;
};

constexpr base::CellRect wide_prompt = {11, 22, 17, 59};

// Asks for one setting in its panel.
std::optional<std::string> ask(const Prompt& prompt, std::string_view current) {
    const menus::Panel panel{.area = prompt.area};
    menus::draw_panel(panel, green_single_frame);
    menus::panel_centred_text(panel, prompt.title, 2);
    // A chosen name may be longer than the field: the field offers its start.
    return messages::edit_text(current.substr(0, prompt.capacity), {.at = prompt.field,
                                                                    .capacity = prompt.capacity,
                                                                    .paper = Colour::red,
                                                                    .ink = Colour::light_grey});
}

// Writes the directory, mask and extension beside their entries.
void draw_values(const FileSettings& settings) {
    console::fill_cells(menu_panel.paper, menu_values);
    console::set_foreground(menu_panel.ink);
    console::set_background(menu_panel.paper);
    const std::array<std::pair<int, const std::string*>, 3> values = {
        {{directory_row, &settings.directory},
         {mask_row, &settings.mask},
         {extension_row, &settings.extension}}};
    for (const auto& [row, value] : values) {
        console::move_to(row, menu_values.left);
        console::put_text_max(*value, static_cast<std::uint8_t>(menu_values.width()));
    }
}

// Replaces a setting with a prompt's result unless the prompt ended with Esc.
bool take_unless_esc(std::string& setting, std::optional<std::string> result) {
    if (!result) return false;
    setting = std::move(*result);
    return true;
}

void read_chosen_font(FileSettings& settings) {
    const std::optional<ChosenFile> chosen =
        choose_file(settings.directory, settings.mask, settings.extension);
    if (!chosen) return;
    // The name is kept whole, however long; only the name prompt offers no
    // more than its field holds. The file read is the one listed, whole: with
    // an empty extension or a wildcard in it, the name joined to the
    // extension again would be another file or none.
    settings.name = chosen->name;
    read_font(settings.directory, chosen->file, "");
}

void save_font(FileSettings& settings) {
    const std::optional<FontFormat> format = choose_format();
    if (!format) return;
    if (!take_unless_esc(settings.name, ask_file_name(settings.name))) return;
    write_font(settings.directory, settings.name, settings.extension, *format);
}

}  // namespace

void write_font(std::string_view directory, std::string_view name, std::string_view extension,
                FontFormat format) {
    const bool native = format == FontFormat::native;
    // A font read from a partial QL file goes back in that file's range,
    // widened when asked to hold the codes drawn outside it.
    font::QlFont to_write = font::font_image;
    std::optional<font::FontOrigin> widened;
    if (native && font::is_partial_ql(font::font_origin)) {
        font::FontOrigin range = font::font_origin;
        if (font::has_ink_outside(font::font_image, range) &&
            messages::ask_yes_no(console::concat_strings(
                {"Hay caracteres dibujados fuera de los códigos "_cp437,
                 font::codes_text(range.first_code, range.count), ". ¿Amplío el rango?"_cp437}))) {
            range = font::widened_origin(font::font_image, range);
            widened = range;
        }
        to_write = font::font_in_origin_range(font::font_image, range);
    }
    const std::string path = font_file_path(directory, name, native ? extension : "c");
    auto file = fileaccess::open_for_writing(
        path, native ? fileaccess::FileMode::binary : fileaccess::FileMode::text);
    if (!file) return;  // declined, or its message has been shown
    messages::show_wait_notice("Grabando fuente");
    const auto written = write_font_file(*file, to_write, format);
    // The save is only done when the close succeeds: until then the old
    // file stands and the new contents may not have reached the disk.
    const auto closed = fileaccess::close_file(std::move(*file));
    if (written && closed) {
        if (widened) font::font_origin = *widened;
        font::mark_font_saved(to_write);
        messages::show_notice("Fuente grabada");
    } else {
        messages::show_error("La fuente no se ha podido grabar");
    }
}

FileSettings& file_settings() {
    static FileSettings settings;
    return settings;
}

std::optional<std::string> ask_file_name(std::string_view current) {
    return ask({{11, 34, 17, 61}, "Escribe el nombre:", name_capacity, {15, 41}}, current);
}

std::optional<std::string> ask_directory(std::string_view current) {
    return ask({wide_prompt, "Escribe el directorio:", directory_capacity, {15, 29}}, current);
}

std::optional<std::string> ask_mask(std::string_view current) {
    return ask({wide_prompt, "Escribe la máscara:"_cp437, mask_capacity, {15, 36}}, current);
}

std::optional<std::string> ask_extension(std::string_view current) {
    return ask({wide_prompt, "Escribe la extensión:"_cp437, extension_capacity, {15, 38}}, current);
}

std::optional<FontFormat> choose_format() {
    const menus::Panel panel{.area = {11, 20, 17, 33}};
    menus::draw_panel(panel, green_single_frame);
    menus::panel_centred_text(panel, "Formato:", 1);
    const std::array<std::string_view, 2> formats = {">Nativo", ">Texto C"};
    switch (menus::vertical_menu({14, 22, 16, 32}, formats, 1)) {
        case 1:
            return FontFormat::native;
        case 2:
            return FontFormat::c_source;
        default:
            return std::nullopt;
    }
}

void file_menu() {
    menus::draw_panel(menu_panel, green_single_frame);
    const std::array<std::string_view, 5> entries = {">Leer", ">Grabar", ">Directorio",
                                                     ">Máscara"_cp437, ">Extensión"_cp437};
    FileSettings& settings = file_settings();
    bool values_drawn = false;
    std::int32_t choice = read;
    do {
        if (!values_drawn) {
            draw_values(settings);
            values_drawn = true;
        }
        choice = menus::vertical_menu(menu_entries, entries, choice);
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
        console::fill_cells(Colour::black, dialogue_area);
    } while (choice != leave);
}

}  // namespace dialogs
