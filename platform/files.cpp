// The DOS run-time library's buffered streams over POSIX files.
//
// Text mode: DOS stored a line feed as carriage return + line feed and, on
// reading, dropped carriage returns and took byte 26 (Ctrl-Z) as the end of
// the file. The emulation does the same on top of binary POSIX streams.
//
// Saving: DOS emptied the target as soon as it was opened for writing, so a
// full disk or a failing write lost the old file. Here a stream opened for
// writing writes a temporary file in the target's directory (a name
// beginning with a dot, which the directory search never lists) and only a
// close in which every write, the flush, the sync and the close succeeded
// renames it over the target. Every unfinished temporary file is known to a
// registry that removes it when the program ends.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>

#include "platform/file_names.h"

namespace platform {

namespace {

constexpr int text_end_byte = 26;

// The temporary files of the saves in progress. Its destructor runs at
// std::exit and removes what is left, so no half-written file survives the
// program.
class TemporaryFiles {
public:
    ~TemporaryFiles() { remove_all(); }
    void add(const std::string& path) { paths_.insert(path); }
    void forget(const std::string& path) { paths_.erase(path); }
    void remove_all() {
        for (const auto& path : paths_) unlink(path.c_str());
        paths_.clear();
    }

private:
    std::set<std::string> paths_;
};

TemporaryFiles& temporary_files() {
    static TemporaryFiles files;
    return files;
}

// The test hook's budget: bytes that may still be written before writes fail.
std::optional<std::uint64_t> write_budget;

struct Mode {
    FileStream::Access access;
    FileStream::Translation translation;
};

std::optional<Mode> parse_mode(std::string_view mode) {
    using T = FileStream::Translation;
    using A = FileStream::Access;
    if (mode == "r") return Mode{A::read, T::text};
    if (mode == "rb") return Mode{A::read, T::binary};
    if (mode == "w" || mode == "w+") return Mode{A::write, T::text};
    if (mode == "wb" || mode == "wb+" || mode == "w+b") return Mode{A::write, T::binary};
    return std::nullopt;
}

// Opens a regular file for reading without ever waiting: the open itself
// does not block (a FIFO without a writer would, a device might), and what
// is not a regular file is closed again at once. DOS could open neither a
// directory nor a pipe as a file; a font or a configuration that is a FIFO
// or /dev/zero would otherwise hang the editor or never end.
std::unique_ptr<FileStream> open_for_reading(const std::string& path,
                                             FileStream::Translation translation) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "rb");
    if (!file) {
        close(fd);
        return nullptr;
    }
    return std::make_unique<FileStream>(file, translation, std::string(), std::string());
}

// The file a save replaces: a symbolic link is followed so that the link
// stays and its target receives the new contents.
std::string save_target(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved)) return resolved;
    }
    return path;
}

std::unique_ptr<FileStream> open_for_saving(const std::string& path,
                                            FileStream::Translation translation) {
    const std::string target = save_target(path);
    struct stat info {};
    if (stat(target.c_str(), &info) == 0) {
        // Only an ordinary file that may be written can be replaced.
        if (!S_ISREG(info.st_mode) || access(target.c_str(), W_OK) != 0) return nullptr;
    }
    const std::size_t slash = target.rfind('/');
    const std::string directory =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // A DOS name always has a base before its extension. Here a name that
    // begins with a dot (an empty name saved as ".qls") would be a hidden
    // file that the file chooser never lists: the font would seem lost.
    if (base.empty() || base.front() == '.') return nullptr;
    std::string temporary = directory + "." + base + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "w+b");
    if (!file) {
        close(fd);
        unlink(temporary.c_str());
        return nullptr;
    }
    temporary_files().add(temporary);
    return std::make_unique<FileStream>(file, translation, target, temporary);
}

// The permission bits a new file gets: those of the file it replaces, or
// what creating it would have given.
mode_t permission_bits(const std::string& target) {
    struct stat info {};
    if (stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Makes a finished rename durable; a failure here loses nothing already
// renamed, so it is not reported.
void sync_directory(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

FileStream::FileStream(std::FILE* file, Translation translation, std::string target_path,
                       std::string temporary_path)
    : file_(file),
      translation_(translation),
      target_path_(std::move(target_path)),
      temporary_path_(std::move(temporary_path)) {}

FileStream::~FileStream() {
    if (!file_) return;
    if (temporary_path_.empty()) {
        std::fclose(file_);
        file_ = nullptr;
    } else {
        discard();
    }
}

std::size_t FileStream::read(std::span<std::uint8_t> buffer) {
    if (!file_) return 0;
    if (translation_ == Translation::binary)
        return std::fread(buffer.data(), 1, buffer.size(), file_);
    std::size_t count = 0;
    while (count < buffer.size() && !at_text_end_) {
        const int ch = std::getc(file_);
        if (ch == EOF) break;
        if (ch == '\r') continue;
        if (ch == text_end_byte) {
            at_text_end_ = true;
            break;
        }
        buffer[count++] = static_cast<std::uint8_t>(ch);
    }
    return count;
}

bool FileStream::read_line(std::string& line, std::size_t max_chars) {
    line.clear();
    std::uint8_t byte = 0;
    while (line.size() < max_chars && read(std::span<std::uint8_t>(&byte, 1)) == 1) {
        line += static_cast<char>(byte);
        if (byte == '\n') break;
    }
    return !line.empty();
}

std::size_t FileStream::write(std::span<const std::uint8_t> bytes) {
    return write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::size_t FileStream::write(std::string_view bytes) {
    if (!file_) return 0;
    if (translation_ == Translation::binary) return write_raw(bytes.data(), bytes.size());
    // Text mode: each run up to a line feed, then the line feed as CR LF.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t feed = bytes.find('\n', done);
        const std::size_t run_end = feed == std::string_view::npos ? bytes.size() : feed;
        const std::size_t run = run_end - done;
        const std::size_t stored = write_raw(bytes.data() + done, run);
        done += stored;
        if (stored < run) return done;
        if (feed == std::string_view::npos) break;
        if (write_raw("\r\n", 2) < 2) return done;
        ++done;
    }
    return done;
}

std::size_t FileStream::write_raw(const char* data, std::size_t size) {
    std::size_t allowed = size;
    if (write_budget) {
        if (*write_budget < allowed) allowed = static_cast<std::size_t>(*write_budget);
        *write_budget -= allowed;
    }
    const std::size_t stored = allowed == 0 ? 0 : std::fwrite(data, 1, allowed, file_);
    if (stored < size) write_failed_ = true;
    return stored;
}

bool FileStream::seek_to_start() {
    if (!file_ || fseeko(file_, 0, SEEK_SET) != 0) return false;
    at_text_end_ = false;
    return true;
}

bool FileStream::seek_to_end() {
    return file_ && fseeko(file_, 0, SEEK_END) == 0;
}

std::optional<std::int64_t> FileStream::position() {
    if (!file_) return std::nullopt;
    const off_t at = ftello(file_);
    if (at < 0) return std::nullopt;
    return static_cast<std::int64_t>(at);
}

bool FileStream::close() {
    if (!file_) return false;
    if (!temporary_path_.empty()) return commit();
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return closed;
}

bool FileStream::commit() {
    bool ok = !write_failed_ && std::ferror(file_) == 0;
    ok = std::fflush(file_) == 0 && ok;
    const int fd = fileno(file_);
    ok = ok && fsync(fd) == 0;
    ok = ok && fchmod(fd, permission_bits(target_path_)) == 0;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    ok = ok && std::rename(temporary_path_.c_str(), target_path_.c_str()) == 0;
    if (ok) {
        sync_directory(target_path_);
    } else {
        unlink(temporary_path_.c_str());
    }
    temporary_files().forget(temporary_path_);
    return ok;
}

void FileStream::discard() {
    std::fclose(file_);
    file_ = nullptr;
    unlink(temporary_path_.c_str());
    temporary_files().forget(temporary_path_);
}

std::unique_ptr<FileStream> open_stream(std::string_view cp437_name, std::string_view mode) {
    if (cp437_name.empty()) return nullptr;
    return open_host_stream(host_path(cp437_name), mode);
}

std::unique_ptr<FileStream> open_host_stream(std::string_view host_path, std::string_view mode) {
    const auto parsed = parse_mode(mode);
    if (!parsed || host_path.empty()) return nullptr;
    const std::string path(host_path);
    if (parsed->access == FileStream::Access::read)
        return open_for_reading(path, parsed->translation);
    return open_for_saving(path, parsed->translation);
}

std::unique_ptr<FileStream> open_host_file(const std::string& host_path, std::string_view mode) {
    const auto parsed = parse_mode(mode);
    if (!parsed || parsed->access != FileStream::Access::read || host_path.empty()) return nullptr;
    return open_for_reading(host_path, parsed->translation);
}

void remove_unfinished_files() {
    temporary_files().remove_all();
}

void set_write_failure_after(std::optional<std::uint64_t> bytes) {
    write_budget = bytes;
}

}  // namespace platform
