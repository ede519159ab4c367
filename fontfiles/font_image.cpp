// The font image and its native QL font file.
#include "fontfiles/font_image.h"

#include "console/text.h"
#include "fileaccess/file_access.h"
#include "font/editor_font.h"
#include "fontfiles/font_text.h"
#include "messages/message_line.h"
#include "platform/cp437.h"

namespace fontfiles {

std::string font_file_path(std::string_view directory, std::string_view name,
                           std::string_view extension) {
    return console::concat_strings({directory, fileaccess::name_with_extension(name, extension)});
}

namespace {

// The editor's font from the file: everything it holds, at most one byte
// more than a font (the reads are limited to that), must be a correct font.
base::Result<font::QlFont> read_font_bytes(platform::FileStream& stream) {
    std::vector<std::uint8_t> bytes(font::editor_font_size + 1);
    bytes.resize(stream.read(bytes));
    return font::parse_editor_font(bytes);
}

}  // namespace

void read_font(std::string_view directory, std::string_view name, std::string_view extension) {
    const std::string path = font_file_path(directory, name, extension);
    auto file = fileaccess::open_for_reading(path, fileaccess::FileMode::binary);
    if (!file) return;
    // The format holds 2306 bytes; one more shows a file too long, and
    // nothing beyond that is ever read.
    file->stream->limit_reads(font::editor_font_size + 1);
    messages::show_wait_notice("Leyendo fuente");
    // The file is read into a copy so that a file that turns out short or
    // malformed leaves the font in memory as it was.
    auto read = read_font_bytes(*file->stream);
    static_cast<void>(fileaccess::close_file(std::move(*file)));
    if (read) {
        font::font_image = std::move(*read);
        messages::show_notice("Fuente leída"_cp437);
    } else {
        messages::show_error("El fichero no tiene formato correcto");
    }
}

void write_font(std::string_view directory, std::string_view name, std::string_view extension,
                FontFormat format) {
    const bool native = format == FontFormat::native;
    const std::string path = font_file_path(directory, name, native ? extension : "c");
    auto file = fileaccess::open_for_writing(
        path, native ? fileaccess::FileMode::binary : fileaccess::FileMode::text);
    if (!file) return;
    messages::show_wait_notice("Grabando fuente");
    const std::vector<std::uint8_t> bytes = font::ql_font_bytes(font::font_image);
    const bool written =
        native ? file->stream->write(bytes) == bytes.size() : write_font_text(*file, bytes);
    // The save is only done when the close succeeds: until then the old
    // file stands and the new contents may not have reached the disk.
    const bool closed = fileaccess::close_file(std::move(*file)).has_value();
    if (written && closed) {
        messages::show_notice("Fuente grabada");
    } else {
        messages::show_error("La fuente no se ha podido grabar");
    }
}

}  // namespace fontfiles
