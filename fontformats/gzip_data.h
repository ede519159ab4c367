// Gzip-compressed input, as Debian ships its console fonts (.psf.gz).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fontformats {

// Whether the bytes begin with the gzip magic number.
bool is_gzip(std::span<const std::uint8_t> bytes);

// The uncompressed bytes of gzip data (several members one after the other
// as gunzip reads them); nullopt with `error` set for damaged data or more
// than `largest_size` bytes uncompressed.
std::optional<std::vector<std::uint8_t>> gunzip(std::span<const std::uint8_t> bytes,
                                                std::size_t largest_size, std::string& error);

}  // namespace fontformats
