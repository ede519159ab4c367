// The font being edited: the exact bytes of a Sinclair QL font of 256
// characters, which are also the exact contents of the QL's native font
// file. Byte 0 is the first character's code (0x00), byte 1 the number of
// characters less one (0xFF); then 9 rows per character, character n row r
// at 2 + 9 n + r, bit 7 the leftmost pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fontfiles {

inline constexpr std::size_t font_header_size = 2;
inline constexpr std::size_t font_char_count = 256;
inline constexpr std::size_t font_glyph_rows = 9;
inline constexpr std::size_t font_image_size = font_header_size + font_char_count * font_glyph_rows;
static_assert(font_image_size == 2306, "a QL font of 256 characters is 2306 bytes");

inline constexpr std::uint8_t font_first_char = 0x00;
inline constexpr std::uint8_t font_last_offset = 0xFF;  // characters less one

struct FontImage {
    std::array<std::uint8_t, font_image_size> bytes{};
};
static_assert(sizeof(FontImage) == font_image_size, "the image is the file, byte for byte");

// Offset of row r (0 = top) of character n inside the image.
constexpr std::size_t glyph_row_offset(std::size_t n, std::size_t r) {
    return font_header_size + font_glyph_rows * n + r;
}
static_assert(glyph_row_offset(255, 8) == font_image_size - 1);

// The one font of the program; all zero until the driver sets the header.
extern FontImage font_image;

// The two formats a font is saved in.
enum class FontFormat : std::int32_t { native = 1, c_source = 2 };

// Directory, then NAME.EXTENSION; nothing is put between directory and name,
// so a directory other than the empty one ends with its own separator.
std::string font_file_path(std::string_view directory, std::string_view name,
                           std::string_view extension);
// Reads the native font file into font_image, with its own messages; the
// image changes only when the whole file is a correct font.
void read_font(std::string_view directory, std::string_view name, std::string_view extension);
// Writes font_image as the native file (DIRECTORY NAME.EXTENSION) or as
// C-source text (DIRECTORY NAME.c), with its own messages; a file that is
// replaced stays as it was unless the save succeeds.
void write_font(std::string_view directory, std::string_view name, std::string_view extension,
                FontFormat format);

}  // namespace fontfiles
