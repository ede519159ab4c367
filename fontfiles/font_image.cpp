// The font image and its native QL font file.
#include "fontfiles/font_image.h"

#include "console/text.h"
#include "fileaccess/file_access.h"
#include "fontfiles/font_text.h"
#include "messages/message_line.h"
#include "text/cp437.h"

namespace fontfiles {

FontImage font_image;

std::string font_file_path(std::string_view directory, std::string_view name,
                           std::string_view extension) {
    return console::concat_strings({directory, fileaccess::name_with_extension(name, extension)});
}

namespace {

// The four checks of a native font file, in order: the header 0x00 0xFF,
// a length of exactly 2306 bytes, a way back to the start, and the whole
// image delivered by one read into `image`.
bool read_checked_image(platform::FileStream& stream, FontImage& image) {
    std::array<std::uint8_t, font_header_size> header{};
    if (stream.read(header) != header.size() || header[0] != font_first_char ||
        header[1] != font_last_offset)
        return false;
    if (!stream.seek_to_end() || stream.position() != std::int64_t{font_image_size}) return false;
    if (!stream.seek_to_start()) return false;
    return stream.read(image.bytes) == image.bytes.size();
}

}  // namespace

void read_font(std::string_view directory, std::string_view name, std::string_view extension) {
    const std::string path = font_file_path(directory, name, extension);
    auto file = fileaccess::open_for_reading(path, fileaccess::FileMode::binary);
    if (!file) return;
    // The format holds 2306 bytes; one more shows a file too long, and
    // nothing beyond that is ever read.
    file->stream->limit_reads(font_image_size + 1);
    messages::show_wait_notice("Leyendo fuente");
    // The file is read into a copy so that a file that turns out short or
    // malformed leaves the font in memory as it was.
    FontImage read_image;
    const bool correct = read_checked_image(*file->stream, read_image);
    fileaccess::close_file(std::move(*file));
    if (correct) {
        font_image = read_image;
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
    const bool written = native ? file->stream->write(font_image.bytes) == font_image.bytes.size()
                                : write_font_text(*file, font_image);
    // The save is only done when the close succeeds: until then the old
    // file stands and the new contents may not have reached the disk.
    const bool closed = fileaccess::close_file(std::move(*file));
    if (written && closed) {
        messages::show_notice("Fuente grabada");
    } else {
        messages::show_error("La fuente no se ha podido grabar");
    }
}

}  // namespace fontfiles
