// Gzip-compressed input, as Debian ships its console fonts (.psf.gz).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/result.h"

namespace psf {

// Whether the bytes begin with the gzip magic number.
bool is_gzip(std::span<const std::uint8_t> bytes);

// The uncompressed bytes of gzip data (several members one after the other
// as gunzip reads them); an error for damaged data or more than
// `largest_size` bytes uncompressed.
base::Result<std::vector<std::uint8_t>> gunzip(std::span<const std::uint8_t> bytes,
                                               std::size_t largest_size);

}  // namespace psf
