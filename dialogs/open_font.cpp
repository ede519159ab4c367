#include "dialogs/open_font.h"

#include <string>
#include <utility>

#include "console/text.h"
#include "dialogs/file_menu.h"
#include "dialogs/font_file.h"
#include "fileaccess/file_access.h"
#include "files/file_names.h"
#include "font/editor_font.h"
#include "font/font_history.h"
#include "font/font_origin.h"
#include "messages/message_line.h"
#include "text/cp437.h"

namespace dialogs {

void read_font(std::string_view directory, std::string_view name, std::string_view extension) {
    const std::string path = font_file_path(directory, name, extension);
    auto file = fileaccess::open_for_reading(path, fileaccess::FileMode::binary);
    if (!file) return;  // its message has been shown
    messages::show_wait_notice("Leyendo fuente");
    // The font is read into a value of its own, so that a file that turns
    // out short or malformed leaves the font in memory as it was.
    auto read = read_font_file(*file->stream, path);
    // A file only read has nothing to lose at its close.
    static_cast<void>(fileaccess::close_file(std::move(*file)));
    if (read) {
        // A read is a change to the font like any other, undone as one.
        font::FontState before = font::current_font_state();
        font::font_image = std::move(read->font);
        font::mark_font_read(read->origin);
        font::record_font_change(
            console::concat_strings({"Leer ", fileaccess::name_with_extension(name, extension)}),
            std::move(before));
        messages::show_notice("Fuente leída"_cp437);
    } else {
        messages::show_error(read.error().message);
    }
}

void open_font_file(std::string_view path) {
    const std::optional<std::string> name = platform::utf8_to_cp437(path);
    if (!name || name->find('\0') != std::string::npos) {
        messages::show_error(console::concat_strings(
            {"El fichero \"", platform::utf8_for_screen(path), "\" no se puede leer"}));
        return;
    }
    // Both separators count, as everywhere in the editor's names.
    const std::size_t separator = name->find_last_of("/\\");
    const std::size_t file_start = separator == std::string::npos ? 0 : separator + 1;
    const std::string file = name->substr(file_start);
    // The extension is cut as the chooser cuts it.
    const platform::NameParts parts = platform::split_extension(file);
    FileSettings& settings = file_settings();
    settings.directory = name->substr(0, file_start);
    settings.name = std::string(parts.base);
    settings.extension = std::string(parts.extension);
    // The file read is the one named, whole, as the chooser reads the one
    // listed: "FONT." joined again from its parts would be "FONT".
    read_font(settings.directory, file, "");
}

}  // namespace dialogs
