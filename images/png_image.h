// Screenshots: the 640 x 480 surface written as an 8-bit palette PNG in the
// standard palette, so that the file holds exactly the colour indices, and
// read back into colour indices (tests compare screenshots with the screen
// they expect). Also pictures of any size, in 8-bit RGB or in indices of
// the standard palette, as the bytes of a PNG file, for the callers that
// save files their own way.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/result.h"
#include "host/host.h"

namespace platform {

// Writes the surface to the file (UTF-8 path) through the safe save: a path
// that is no regular file (a FIFO, a device, a directory) is refused with
// the reason, and on any failure the file stays as it was.
base::Result<void> write_png(const Surface& surface, const std::string& path);

// Reads a 640 x 480 PNG whose every pixel has a colour of the standard
// palette; null when the file cannot be read, has another size, or holds
// another colour.
std::unique_ptr<Surface> read_png(const std::string& path);

// A picture: `height` rows top first, each of `width` pixels of three bytes
// (red, green, blue).
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes
};

// The bytes of a PNG file (8-bit RGB, no interlace) holding the picture;
// an error when libpng fails or the picture's sizes do not match its bytes.
base::Result<std::vector<std::uint8_t>> encode_png(const RgbImage& image);

// The picture in a PNG file's bytes, any PNG colour type converted to 8-bit
// RGB; nullopt when the bytes are not a PNG that libpng can read or the
// picture has more than 2^26 pixels.
std::optional<RgbImage> decode_png(std::span<const std::uint8_t> bytes);

// A picture of any size in colour indices of the standard palette, one byte
// a pixel, rows top first.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height indices 0-15
};

// The bytes of an 8-bit palette PNG of the image in the standard palette;
// the error is libpng's when it cannot encode it.
base::Result<std::vector<std::uint8_t>> png_bytes(const IndexedImage& image);

}  // namespace platform
