// The layout of PC Screen Font files, shared by their reader and writer.
// PSF1: magic 36 04, a mode byte (bit 0: 512 glyphs, bit 1 or 2: Unicode
// table), the glyph height in bytes; glyphs are 8 pixels wide; the table
// lists 16-bit little-endian characters per glyph, FFFE starting a
// sequence and FFFF ending the glyph's entry.
// PSF2: magic 72 B5 4A 86, then little-endian 32-bit version, header size,
// flags (bit 0: Unicode table), glyph count, bytes per glyph, height and
// width; the table lists UTF-8 characters, FE starting a sequence and FF
// ending the glyph's entry.
#pragma once

#include <cstddef>
#include <cstdint>

namespace psf::psf_layout {

inline constexpr std::uint8_t psf1_magic[] = {0x36, 0x04};
inline constexpr std::uint8_t psf2_magic[] = {0x72, 0xB5, 0x4A, 0x86};
inline constexpr std::size_t psf1_header_size = 4;
inline constexpr std::size_t psf2_header_size = 32;
inline constexpr std::uint8_t psf1_512_glyphs = 0x01;
inline constexpr std::uint8_t psf1_has_table = 0x02;
inline constexpr std::uint8_t psf1_has_sequences = 0x04;  // a table with sequences
inline constexpr std::uint32_t psf2_has_table = 0x01;

}  // namespace psf::psf_layout
