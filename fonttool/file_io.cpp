/*
 * Moves whole fonts between memory and a file or stream, reading in chunks of 64 KiB and refusing
 * an input that would pass largest_input_bytes. read_input and write_output return the bare reason
 * of a failure; the caller adds the file with shown_name and prints it with report_file_error.
 */
#include "fonttool/file_io.h"

#include <filesystem>
#include <istream>
#include <ostream>

#include "files/files.h"

namespace fonttool {

namespace {

base::Error too_large() {
    return base::error("too large for a font: more than " +
                       std::to_string(largest_input_bytes >> 20) + " MiB");
}

// Why a save to the path failed, as far as the file system says.
std::string unwritable_reason(const std::string& path) {
    // The error_code overloads keep a failed lookup from throwing while an error is already being
    // explained.
    std::error_code code;
    const std::filesystem::path target(path);
    const auto status = std::filesystem::status(target, code);
    // Tested before the next case, which a directory would match as well. A target that does not
    // exist passes both and goes on to the parent check.
    if (std::filesystem::is_directory(status)) return "is a directory";
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return "cannot be written: not an ordinary file";
    // A bare name such as "font.qls" has no parent path and belongs to the current directory.
    const auto parent = target.has_parent_path() ? target.parent_path() : ".";
    if (!std::filesystem::is_directory(parent, code)) return "cannot be written: no such directory";
    return "cannot be written";
}

base::Result<std::vector<std::uint8_t>> read_stream(std::istream& in) {
    std::vector<std::uint8_t> bytes;
    char chunk[65536];
    // The last, short chunk makes read fail although bytes arrived, so gcount is asked too. Of
    // 70000 bytes the second read delivers 4464 and fails.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        const auto got = static_cast<std::size_t>(in.gcount());
        if (bytes.size() + got > largest_input_bytes) return too_large();
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (in.eof()) break;
    }
    // Only bad() is an error, as the normal end of input sets the fail bit. Empty input gives an
    // empty vector.
    if (in.bad()) return base::error("cannot be read");
    return bytes;
}

}  // namespace

void report_file_error(std::ostream& err, std::string_view file, std::string_view what) {
    err << program_name << ": " << file << ": " << what << '\n';
}

void report_usage_error(std::ostream& err, std::string_view verb, std::string_view what) {
    err << program_name << ": " << what << '\n'
        << "Try '" << program_name << (verb.empty() ? "" : " ") << verb
        << " --help' for more information.\n";
}

std::string shown_name(std::string_view path, bool output) {
    if (path == "-") return output ? "standard output" : "standard input";
    return std::string(path);
}

base::Result<std::vector<std::uint8_t>> read_input(const std::string& path, std::istream& in) {
    if (path == "-") return read_stream(in);
    auto stream = platform::open_host_stream(path, "rb");
    if (!stream) return base::error(platform::unreadable_reason(path));
    // A file known to be too large is refused before any of it is read;
    // one of a size known takes no more memory than it needs.
    std::vector<std::uint8_t> bytes;
    // The size is only a hint: when it cannot be told, the loop below still keeps the limit.
    if (stream->seek_to_end()) {
        const auto size = stream->position();
        if (size && *size > static_cast<std::int64_t>(largest_input_bytes)) return too_large();
        if (size && *size > 0) bytes.reserve(static_cast<std::size_t>(*size));
    }
    if (!stream->seek_to_start()) return base::error("cannot be read");
    std::uint8_t chunk[65536];
    for (;;) {
        const std::size_t got = stream->read(chunk);
        if (bytes.size() + got > largest_input_bytes) return too_large();
        bytes.insert(bytes.end(), chunk, chunk + got);
        // A short read ends the file. A length that is an exact multiple of the chunk takes one
        // more read, which gets 0 bytes.
        if (got < sizeof chunk) break;
    }
    if (!stream->close()) return base::error("cannot be read");
    return bytes;
}

base::Result<void> write_output(const std::string& path, std::span<const std::uint8_t> bytes,
                                std::ostream& out) {
    if (path == "-") {
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Flushed before the test, so that an error on buffered bytes shows here.
        out.flush();
        if (!out) return base::error("cannot be written");
        return base::ok();
    }
    auto stream = platform::open_host_stream(path, "wb");
    if (!stream) return base::error(unwritable_reason(path));
    // A short count is a failure, but the stream is closed before it is reported.
    const bool written = stream->write(bytes) == bytes.size();
    // The close renames the finished file over the target; a stream that
    // fails before it removes its temporary file and leaves the target.
    const bool closed = stream->close();
    if (written && closed) return base::ok();
    return base::error("cannot be written (the file is unchanged)");
}

}  // namespace fonttool
