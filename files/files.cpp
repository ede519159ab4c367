// The DOS run-time library's buffered streams over POSIX files.
//
// Text mode: DOS stored a line feed as carriage return + line feed and, on
// reading, dropped carriage returns and took byte 26 (Ctrl-Z) as the end of
// the file. The emulation does the same on top of binary POSIX streams.
//
// Saving: DOS emptied the target as soon as it was opened for writing, so a
// full disk or a failing write lost the old file. Here a stream opened for
// writing writes a new file beside the target (safe_save.h) and only a
// close in which every write, the flush, the sync and the close succeeded
// puts it in the target's place. Every save in progress is known to a
// registry that abandons it when the program ends.
#include "files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <set>
#include <utility>

#include "files/file_names.h"
#include "files/safe_save.h"
#include "files/temporary_names.h"
#include "text/cp437.h"

namespace platform {

struct FileStream::Save {
    SaveTarget target;
    NewFile file;
};

namespace {

constexpr int text_end_byte = 26;

SaveKeeper& save_keeper() {
    static SaveKeeper keeper;
    return keeper;
}

// The saves in progress. Its destructor runs at std::exit and abandons
// what is left, so no half-written file survives the program.
class OpenSaves {
public:
    ~OpenSaves() { abandon_all(); }
    void add(FileStream* stream) { streams_.insert(stream); }
    void forget(FileStream* stream) { streams_.erase(stream); }
    void abandon_all() {
        const std::set<FileStream*> streams = streams_;
        for (FileStream* stream : streams) stream->abandon();
        streams_.clear();
    }

private:
    std::set<FileStream*> streams_;
};

OpenSaves& open_saves() {
    static OpenSaves saves;
    return saves;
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
    return std::make_unique<FileStream>(file, translation, nullptr);
}

std::unique_ptr<FileStream> open_for_saving(const std::string& path,
                                            FileStream::Translation translation) {
    const auto target = find_save_target(path);
    if (!target) return nullptr;
    auto created = create_new_file(*target);
    if (!created) return nullptr;
    std::FILE* file = fdopen(created->fd, "w+b");
    if (!file) {
        close(created->fd);
        remove_new_file(*created);
        return nullptr;
    }
    auto stream = std::make_unique<FileStream>(
        file, translation, std::make_unique<FileStream::Save>(FileStream::Save{*target, *created}));
    open_saves().add(stream.get());
    return stream;
}

}  // namespace

FileStream::FileStream(std::FILE* file, Translation translation, std::unique_ptr<Save> save)
    : file_(file), translation_(translation), save_(std::move(save)) {}

FileStream::~FileStream() {
    if (!file_) return;
    if (save_) {
        abandon();
    } else {
        std::fclose(file_);
        file_ = nullptr;
    }
}

std::size_t FileStream::read(std::span<std::uint8_t> buffer) {
    if (!file_) return 0;
    // The bytes that may still be taken from the file.
    std::uint64_t room = UINT64_MAX;
    if (read_limit_) {
        const off_t at = ftello(file_);
        if (at < 0 || static_cast<std::uint64_t>(at) >= *read_limit_) return 0;
        room = *read_limit_ - static_cast<std::uint64_t>(at);
    }
    if (translation_ == Translation::binary)
        return std::fread(buffer.data(), 1,
                          static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), room)),
                          file_);
    // Text mode: `room` bounds the bytes taken from the file, carriage
    // returns included, so the limit holds in both modes.
    std::size_t count = 0;
    for (std::uint64_t taken = 0; taken < room && count < buffer.size() && !at_text_end_; ++taken) {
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

void FileStream::limit_reads(std::uint64_t max_bytes) {
    read_limit_ = max_bytes;
    // The stream's own buffer would otherwise read ahead a block at a time.
    if (file_ && max_bytes < BUFSIZ)
        std::setvbuf(file_, nullptr, _IOFBF, static_cast<std::size_t>(max_bytes) + 1);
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
    if (save_) return commit();
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return closed;
}

bool FileStream::commit() {
    bool ok = !write_failed_ && std::ferror(file_) == 0;
    ok = std::fflush(file_) == 0 && ok;
    ok = ok && fsync(fileno(file_)) == 0;
    ok = ok && prepare_replacement(save_->file, save_->target);
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    ok = ok && move_into_place(save_->file, save_->target);
    if (!ok) remove_new_file(save_->file);
    ok = ok && (!save_keeper() || save_keeper()(save_->target.path()));
    open_saves().forget(this);
    return ok;
}

void FileStream::abandon() {
    if (!file_ || !save_) return;
    std::fclose(file_);
    file_ = nullptr;
    remove_new_file(save_->file);
    open_saves().forget(this);
}

std::unique_ptr<FileStream> open_stream(std::string_view cp437_name, std::string_view mode) {
    if (cp437_name.empty()) return nullptr;
    // A DOS name always has a base before its extension. Here a name that
    // begins with a dot (an empty name saved as ".qls") would be a hidden
    // file that the file chooser never lists: the font would seem lost. A
    // host path (a command line's) may name a hidden file as any other.
    const std::size_t last = cp437_name.find_last_of("/\\");
    const std::string_view file =
        last == std::string_view::npos ? cp437_name : cp437_name.substr(last + 1);
    const auto parsed = parse_mode(mode);
    if (parsed && parsed->access == FileStream::Access::write && file.starts_with('.'))
        return nullptr;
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

std::optional<std::string> existing_entry_name(std::string_view cp437_name) {
    if (cp437_name.empty()) return std::nullopt;
    const std::string path = host_path(cp437_name);
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 &&
        (lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode)))
        return std::nullopt;
    if (S_ISDIR(info.st_mode)) return std::nullopt;  // no file, nothing a save could replace
    std::size_t split = cp437_name.size();
    while (split > 0 && cp437_name[split - 1] != '/' && cp437_name[split - 1] != '\\') --split;
    const std::size_t slash = path.rfind('/');
    const auto on_disk = utf8_to_cp437(slash == std::string::npos ? path : path.substr(slash + 1));
    if (!on_disk || split == cp437_name.size()) return std::string(cp437_name);
    return std::string(cp437_name.substr(0, split)) + *on_disk;
}

void remove_unfinished_files() {
    open_saves().abandon_all();
    remove_temporary_names();
}

void set_save_keeper(SaveKeeper keeper) {
    save_keeper() = std::move(keeper);
}

void set_write_failure_after(std::optional<std::uint64_t> bytes) {
    write_budget = bytes;
}

}  // namespace platform
