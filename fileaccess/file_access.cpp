// The file access helpers over the host's file streams.
//
// On the PC a device error (drive not ready, write-protected disk) raised
// the DOS critical-error prompt "Abort, Retry, Fail?" unless the program
// hooked interrupt 0x24; the editor hooked it once so that such an error
// just failed the call. The host's file layer never prompts, so nothing is
// hooked here: a device error fails the call, and the helpers show their
// own message, as on the PC.
#include "fileaccess/file_access.h"

#include "console/text.h"
#include "messages/message_line.h"
#include "text/cp437.h"

namespace fileaccess {

std::optional<OpenFile> open_file(std::string_view name, std::string_view mode) {
    auto stream = platform::open_stream(name, mode);
    if (!stream) return std::nullopt;
    return OpenFile{std::move(stream), console::duplicate_string(name)};
}

bool close_file(OpenFile&& file) {
    const std::unique_ptr<platform::FileStream> stream = std::move(file.stream);
    return stream && stream->close();
}

bool file_exists(std::string_view name) {
    auto file = open_file(name, "r");
    if (!file) return false;
    close_file(std::move(*file));
    return true;
}

namespace {

// A file larger than the reader takes counts as one that cannot be read.
bool larger_than(platform::FileStream& stream, std::optional<std::uint64_t> largest_size) {
    if (!largest_size) return false;
    const auto size = stream.seek_to_end() ? stream.position() : std::nullopt;
    if (!stream.seek_to_start() || !size || static_cast<std::uint64_t>(*size) > *largest_size)
        return true;
    stream.limit_reads(*largest_size);  // nor is more read should it grow
    return false;
}

// The file, or the message of a file that cannot be read and nothing.
std::optional<OpenFile> readable_or_reported(std::optional<OpenFile> file, std::string_view name,
                                             std::optional<std::uint64_t> largest_size) {
    if (file && !larger_than(*file->stream, largest_size)) return file;
    messages::show_error(console::concat_strings({"El fichero \"", name, "\" no se puede leer"}));
    return std::nullopt;
}

}  // namespace

std::optional<OpenFile> open_for_reading(std::string_view name, FileMode mode,
                                         std::optional<std::uint64_t> largest_size) {
    return readable_or_reported(open_file(name, mode == FileMode::binary ? "rb" : "r"), name,
                                largest_size);
}

std::optional<OpenFile> open_host_file_for_reading(const std::string& host_path,
                                                   std::string_view shown_name, FileMode mode,
                                                   std::optional<std::uint64_t> largest_size) {
    auto stream = platform::open_host_stream(host_path, mode == FileMode::binary ? "rb" : "r");
    std::optional<OpenFile> file;
    if (stream) file = OpenFile{std::move(stream), console::duplicate_string(shown_name)};
    return readable_or_reported(std::move(file), shown_name, largest_size);
}

std::optional<OpenFile> open_for_writing(std::string_view name, FileMode mode) {
    // Whether a file is there is not whether it can be read: a file the
    // user may write but not read is replaced only after the question too.
    if (const auto on_disk = platform::existing_entry_name(name)) {
        const std::string question = console::concat_strings(
            {"El fichero \"", *on_disk, "\" ya existe. ", "¿Grabo sobre él?"_cp437});
        if (!messages::ask_yes_no(question)) return std::nullopt;
    }
    auto file = open_file(name, mode == FileMode::binary ? "wb+" : "w+");
    if (!file) {
        messages::show_error(
            console::concat_strings({"En el fichero \"", name, "\" no se puede grabar"}));
    }
    return file;
}

bool write_line(OpenFile& file, std::string_view text) {
    const std::string line = console::concat_strings({text, "\n"});
    if (file.stream && file.stream->write(line) == line.size()) return true;
    messages::show_error(console::concat_strings({"Error escribiendo en \"", file.name, "\""}));
    return false;
}

std::string name_with_extension(std::string_view name, std::string_view extension) {
    if (extension.empty() || extension[0] == '\0') return console::duplicate_string(name);
    return console::concat_strings({name, ".", extension});
}

}  // namespace fileaccess
