// The file formats the font tool reads and writes, and how a file's format
// is told from its name or from its first bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fontformats {

enum class FileFormat {
    ql,   // a QL font of any range, as CHAR_USE takes it
    c,    // the editor's C-source initialiser
    bdf,  // X11 Bitmap Distribution Format 2.1
    psf,  // the Linux console's PC Screen Font, versions 1 and 2
    png,  // a picture: of the font as a 16 x 16 table, or of a QL screen (written only)
    scr,  // the QL's screen dump, 32768 bytes (written only, by the preview)
};

// The name used on the command line: "ql", "c", "bdf", "psf", "png", "scr".
std::string_view format_name(FileFormat format);
std::optional<FileFormat> format_named(std::string_view name);
// The names for a message: "ql, c, bdf or psf", each after the prefix
// ("--to " gives "--to scr or --to png").
std::string format_list(std::span<const FileFormat> formats, std::string_view prefix = "");

// The format a file name's extension stands for: .qls, .c, .bdf, .psf,
// .psfu, .png, .scr, each in any case, and the same before a final .gz.
// nullopt for another extension or none.
std::optional<FileFormat> format_from_extension(std::string_view path);
// Whether the name has an extension at all: a QL name such as font_fnt has
// none (QDOS separates with '_').
bool has_extension(std::string_view path);

// The format that a file's first bytes announce: the PSF magic numbers,
// "STARTFONT" for BDF, a C initialiser's brace or declaration; nullopt when
// nothing is announced (a QL font has no magic number).
std::optional<FileFormat> format_from_content(std::span<const std::uint8_t> bytes);

}  // namespace fontformats
