// Screenshots: the 640 x 480 surface written as an 8-bit palette PNG in the
// standard palette, so that the file holds exactly the colour indices, and
// read back into colour indices (tests compare screenshots with the screen
// they expect).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"

namespace platform {

// Writes the surface to the file (UTF-8 path); on failure returns false and
// sets `error`, and leaves no partial file behind.
bool write_png(const Surface& surface, const std::string& path, std::string& error);

// Reads a 640 x 480 PNG whose every pixel has a colour of the standard
// palette; null when the file cannot be read, has another size, or holds
// another colour.
std::unique_ptr<Surface> read_png(const std::string& path);

// A picture of any size in colour indices of the standard palette, one byte
// a pixel, rows top first.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height indices 0-15
};

// The bytes of an 8-bit palette PNG of the image in the standard palette;
// nullopt with `error` set when libpng cannot encode it.
std::optional<std::vector<std::uint8_t>> png_bytes(const IndexedImage& image, std::string& error);

}  // namespace platform
