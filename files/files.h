// The PC's buffered file streams, re-created over the host's file system.
// Names are code page 437 texts resolved as DOS resolved them (see
// file_names.h). Text mode is emulated as the DOS run-time library did it.
// Saving never destroys what it replaces: a stream opened for writing
// writes a temporary file beside its target and only a successful close
// puts it in the target's place. Device errors simply fail the call.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// One open file. Reading and writing go through the C library's buffering.
class FileStream {
public:
    enum class Translation { text, binary };
    enum class Access { read, write };

    // What a stream opened for writing replaces and writes (safe_save.h).
    struct Save;

    // Use open_stream. A stream destroyed without a successful close
    // abandons an unfinished save: its new file is removed.
    FileStream(std::FILE* file, Translation translation, std::unique_ptr<Save> save);
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Reads up to buffer.size() bytes; returns how many were delivered. In
    // text mode carriage returns are dropped and byte 26 ends the file.
    std::size_t read(std::span<std::uint8_t> buffer);
    // Reads one line as the C library's fgets does: up to max_chars bytes,
    // or up to and including a line feed. False at the end or on an error
    // with nothing read.
    bool read_line(std::string& line, std::size_t max_chars);
    // Writes the bytes; returns how many of them were stored. In text mode
    // a line feed is stored as carriage return and line feed. After any
    // failed write the save can no longer succeed.
    std::size_t write(std::span<const std::uint8_t> bytes);
    std::size_t write(std::string_view bytes);
    // Reads nothing past `max_bytes` from the start of the file, however
    // large the file is or grows; call before the first read.
    void limit_reads(std::uint64_t max_bytes);
    bool seek_to_start();
    bool seek_to_end();
    // The position in bytes from the start of the file, as stored on disk.
    std::optional<std::int64_t> position();
    // Ends the stream. For a save: flushes and syncs the new file, gives it
    // the target's owner, group, permission bits (never the set-id bits)
    // and extended attributes, closes it and renames it over the target,
    // every step checked; on any failure (or after a failed write) the new
    // file is removed and the target is left as it was. True when
    // everything succeeded. Closing twice returns false.
    bool close();
    // Gives up an unfinished save: the new file is removed, the target
    // stays, and a later close fails.
    void abandon();

private:
    std::size_t write_raw(const char* data, std::size_t size);
    bool commit();

    std::FILE* file_ = nullptr;
    Translation translation_;
    std::unique_ptr<Save> save_;  // null for reading
    bool at_text_end_ = false;    // a byte 26 has ended a text-mode file
    std::optional<std::uint64_t> read_limit_;
    bool write_failed_ = false;
};

// Opens a stream with one of the standard mode strings: "r" and "rb" for
// reading, "w+", "wb+", "w" and "wb" for writing (created, or replaced when
// the stream closes successfully); a "w+" stream can also be read back.
// Null when the file cannot be opened: a missing file, a directory, a
// directory that cannot be written, an unknown mode, a save under a name
// that begins with a dot (no base before its extension).
std::unique_ptr<FileStream> open_stream(std::string_view cp437_name, std::string_view mode);
// The same for a path of the host's own file system (UTF-8 on POSIX), taken
// exactly as given: paths from a command line come from the shell. Reading
// never blocks in either: a FIFO, a device, a socket or a directory is
// refused at once, without waiting for it.
std::unique_ptr<FileStream> open_host_stream(std::string_view host_path, std::string_view mode);

// The reasons a host path cannot be read or written, for the programs'
// own messages: "no such file", "no such directory", "is a directory",
// "not a regular file", "permission denied", "too many levels of symbolic
// links", "file name too long", or another system reason in lower case.
// Why open_host_stream refused the path for reading.
std::string unreadable_reason(const std::string& host_path);
// Why open_host_stream refused the path for writing (a save of it).
std::string unwritable_reason(const std::string& host_path);
// The reason for a failed file call's errno, in the words above.
std::string file_error_reason(int error_number);

// Whether an entry of the name exists, as stat and lstat say: what a save
// of the name would replace (a file that cannot be read exists as well; so
// does a link, unless it leads nowhere; a directory is no file). nullopt
// when none exists; else the name with its last part spelled as on the
// disk, which may differ in case from the one given, and its directory part
// as given.
std::optional<std::string> existing_entry_name(std::string_view cp437_name);

// Removes the temporary files of every save not yet finished. Runs by itself
// when the program ends through std::exit or a return from main.
void remove_unfinished_files();

// Where saved files are kept beyond the file system as well (the web
// edition's stored files): the keeper is called after each save has put its
// file in place, with the target's host path. False fails the save; the
// keeper has then put back what the save replaced. An empty one: none.
using SaveKeeper = std::function<bool(const std::string& host_path)>;
void set_save_keeper(SaveKeeper keeper);

// Test hook: temporary files get names even where the file system could
// leave them unnamed, as on a file system without O_TMPFILE.
void set_named_temporary_files_only(bool named_only);

// Test hook: after `bytes` more bytes have been written by any stream,
// every further write fails as on a full disk. nullopt ends the failure.
void set_write_failure_after(std::optional<std::uint64_t> bytes);

}  // namespace platform
