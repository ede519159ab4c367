// The file access helpers: every open stream paired with the name it was
// opened under, so that a later failure can name the file; the standard
// openings for reading and for writing with their messages; text lines
// written with a message on failure; file names built from a base name and
// an extension. Names are code page 437 texts passed on exactly as given.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "files/files.h"

namespace fileaccess {

// How the bytes of a file are taken: as they are, or as DOS text (a line
// feed stored as carriage return + line feed, byte 26 ending the file).
enum class FileMode { text, binary };

// One open file and its own copy of the name, used only in messages.
struct OpenFile {
    std::unique_ptr<platform::FileStream> stream;
    std::string name;
};

// The helpers that show a message on failure return it as their error too;
// the caller has nothing more to show for it.

// Opens a stream with a standard mode string ("r", "rb", "w+", "wb+"); an
// error, with no message shown, when it cannot be opened.
base::Result<OpenFile> open_file(std::string_view name, std::string_view mode);
// Closes the stream; an error when the close (for a file being written:
// the whole save) failed. No message.
base::Result<void> close_file(OpenFile&& file);
// True when the file can be opened for reading; no message. Only regular
// files open: a FIFO or a device counts as absent and is never waited for.
bool file_exists(std::string_view name);
// Opens for reading; shows "El fichero "NAME" no se puede leer" on failure.
// With largest_size, a longer file is refused the same way and no more than
// that many bytes are ever read from it.
base::Result<OpenFile> open_for_reading(std::string_view name, FileMode mode,
                                        std::optional<std::uint64_t> largest_size = {});
// The same for a file named by the host (a command line's argument: the
// bytes the file system knows it by, opened as they are); `shown_name`, the
// name in code page 437, is the one the messages and the record hold.
base::Result<OpenFile> open_host_file_for_reading(const std::string& host_path,
                                                  std::string_view shown_name, FileMode mode,
                                                  std::optional<std::uint64_t> largest_size = {});
// Opens for writing. An existing file (one that is there, readable or not)
// is replaced only after the user says yes to "El fichero "NAME" ya existe.
// ¿Grabo sobre él?", NAME spelled as on the disk (an error, and no further
// message, on no); the old file stays as it was until the file is
// closed successfully. Shows "En el fichero "NAME" no se puede grabar" when
// the file cannot be created.
base::Result<OpenFile> open_for_writing(std::string_view name, FileMode mode);
// Writes the text and a line feed; shows "Error escribiendo en "NAME"" and
// returns it as the error when the write fails. The stream stays open.
base::Result<void> write_line(OpenFile& file, std::string_view text);
// NAME.EXTENSION, or a copy of the name when the extension is empty.
std::string name_with_extension(std::string_view name, std::string_view extension);

}  // namespace fileaccess
