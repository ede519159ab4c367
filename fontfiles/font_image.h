// The editor's native QL font file and its C-source text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fontfiles {

// The two formats a font is saved in.
enum class FontFormat : std::int32_t { native = 1, c_source = 2 };

// Directory, then NAME.EXTENSION; nothing is put between directory and name,
// so a directory other than the empty one ends with its own separator.
std::string font_file_path(std::string_view directory, std::string_view name,
                           std::string_view extension);
// Reads the native font file into font::font_image, with its own messages; the
// image changes only when the whole file is a correct font.
void read_font(std::string_view directory, std::string_view name, std::string_view extension);
// Writes font::font_image as the native file (DIRECTORY NAME.EXTENSION) or as
// C-source text (DIRECTORY NAME.c), with its own messages; a file that is
// replaced stays as it was unless the save succeeds.
void write_font(std::string_view directory, std::string_view name, std::string_view extension,
                FontFormat format);

}  // namespace fontfiles
