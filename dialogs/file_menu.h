// The file menu behind the main bar's "Fichero": reads a font through the
// file chooser, saves it as a native QL file or as C text, and keeps the
// current directory, file name, mask and extension for the whole run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/font_file.h"

namespace dialogs {

// The current file settings, kept for the whole run (never written to the
// configuration file). The directory is put unchanged in front of the name
// or mask, so one other than the empty one ends with its own separator.
struct FileSettings {
    std::string directory;          // at most 24 characters; empty: the current directory
    std::string name;               // typed: at most 14 characters; chosen: the whole name
    std::string mask = "*";         // at most 8 characters
    std::string extension = "qls";  // at most 3 characters; empty: none
};

// The one set of settings of the run.
FileSettings& file_settings();

// The capacities of the prompts' fields.
inline constexpr std::uint8_t directory_capacity = 24;
inline constexpr std::uint8_t name_capacity = 14;
inline constexpr std::uint8_t mask_capacity = 8;
inline constexpr std::uint8_t extension_capacity = 3;

// Runs the menu in its panel until Esc, clearing the work area (page rows
// 11-21) after every choice. Called by the main menu for "Fichero".
void file_menu();

// The save format chosen; nothing for Esc.
std::optional<FontFormat> choose_format();

// Writes font_image as the native file (DIRECTORY NAME.EXTENSION) or as
// C-source text (DIRECTORY NAME.c): "Grabando fuente" while it writes, then
// "Fuente grabada" or "La fuente no se ha podido grabar"; the file access
// helpers ask before replacing a file and report one that cannot be
// created. A file that is replaced stays as it was unless the save succeeds.
void write_font(std::string_view directory, std::string_view name, std::string_view extension,
                FontFormat format);

// Each prompt opens a small framed panel with its title and edits the
// current value (at most the field's capacity of it) in a text field: the
// text on Enter, nothing on Esc.
std::optional<std::string> ask_file_name(std::string_view current);
std::optional<std::string> ask_directory(std::string_view current);
std::optional<std::string> ask_mask(std::string_view current);
std::optional<std::string> ask_extension(std::string_view current);

}  // namespace dialogs
