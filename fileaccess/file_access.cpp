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

base::Result<OpenFile> open_file(std::string_view name, std::string_view mode) {
    auto stream = platform::open_stream(name, mode);
    if (!stream) return base::error("the file cannot be opened");
    return OpenFile{std::move(stream), console::duplicate_string(name)};
}

base::Result<void> close_file(OpenFile&& file) {
    const std::unique_ptr<platform::FileStream> stream = std::move(file.stream);
    if (!stream || !stream->close()) return base::error("the file could not be closed");
    return base::ok();
}

bool file_exists(std::string_view name) {
    auto file = open_file(name, "r");
    if (!file) return false;
    // Only the opening was asked about; nothing was written.
    static_cast<void>(close_file(std::move(*file)));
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

// The file, or the message of a file that cannot be read, shown.
base::Result<OpenFile> readable_or_reported(base::Result<OpenFile> file, std::string_view name,
                                            std::optional<std::uint64_t> largest_size) {
    if (file && !larger_than(*file->stream, largest_size)) return file;
    std::string message = console::concat_strings({"El fichero \"", name, "\" no se puede leer"});
    messages::show_error(message);
    return base::error(std::move(message));
}

}  // namespace

base::Result<OpenFile> open_for_reading(std::string_view name, FileMode mode,
                                        std::optional<std::uint64_t> largest_size) {
    return readable_or_reported(open_file(name, mode == FileMode::binary ? "rb" : "r"), name,
                                largest_size);
}

base::Result<OpenFile> open_host_file_for_reading(const std::string& host_path,
                                                  std::string_view shown_name, FileMode mode,
                                                  std::optional<std::uint64_t> largest_size) {
    auto stream = platform::open_host_stream(host_path, mode == FileMode::binary ? "rb" : "r");
    base::Result<OpenFile> file = base::error("the file cannot be opened");
    if (stream) file = OpenFile{std::move(stream), console::duplicate_string(shown_name)};
    return readable_or_reported(std::move(file), shown_name, largest_size);
}

base::Result<OpenFile> open_for_writing(std::string_view name, FileMode mode) {
    // Whether a file is there is not whether it can be read: a file the
    // user may write but not read is replaced only after the question too.
    if (const auto on_disk = platform::existing_entry_name(name)) {
        const std::string question = console::concat_strings(
            {"El fichero \"", *on_disk, "\" ya existe. ", "¿Grabo sobre él?"_cp437});
        if (!messages::ask_yes_no(question)) return base::error("the file already there is kept");
    }
    auto file = open_file(name, mode == FileMode::binary ? "wb+" : "w+");
    if (file) return file;
    std::string message =
        console::concat_strings({"En el fichero \"", name, "\" no se puede grabar"});
    messages::show_error(message);
    return base::error(std::move(message));
}

base::Result<void> write_line(OpenFile& file, std::string_view text) {
    const std::string line = console::concat_strings({text, "\n"});
    if (file.stream && file.stream->write(line) == line.size()) return base::ok();
    std::string message = console::concat_strings({"Error escribiendo en \"", file.name, "\""});
    messages::show_error(message);
    return base::error(std::move(message));
}

std::string name_with_extension(std::string_view name, std::string_view extension) {
    if (extension.empty() || extension[0] == '\0') return console::duplicate_string(name);
    return console::concat_strings({name, ".", extension});
}

}  // namespace fileaccess
