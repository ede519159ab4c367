// Rows of colour indices (one byte a pixel, the low four bits counting)
// turned into 32-bit window pixels through a 16-entry palette: the window's
// per-key work at scale 1. Sixteen pixels at a time with SSSE3's byte
// shuffle where the processor has it (each byte of a palette entry looked up
// for sixteen indices at once), one at a time elsewhere; both give the same
// pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

// A palette with its entries also cut into byte planes, made once for the
// rows converted through it.
struct PaletteTable {
    std::array<std::uint32_t, 16> entries{};
    alignas(16) std::array<std::array<std::uint8_t, 16>, 4> planes{};  // byte k of each entry
};

PaletteTable palette_table(const std::array<std::uint32_t, 16>& entries);

void convert_palette_row(const std::uint8_t* indices, std::uint32_t* pixels, int count,
                         const PaletteTable& palette);
// `rows` rows of `count`, the next row of indices `index_stride` bytes on,
// the next row of pixels `pixel_stride` pixels on.
void convert_palette_rows(const std::uint8_t* indices, std::size_t index_stride,
                          std::uint32_t* pixels, std::size_t pixel_stride, int count, int rows,
                          const PaletteTable& palette);

// The one-at-a-time form, on every processor (the tests hold the two alike).
void convert_palette_row_plain(const std::uint8_t* indices, std::uint32_t* pixels, int count,
                               const PaletteTable& palette);

}  // namespace platform
