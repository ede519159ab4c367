#include "psf/gzip_data.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>

namespace psf {

bool is_gzip(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
}

namespace {

// Inflates every member, handing each piece of output to `take`; the
// number of bytes inflated, or an error for damaged data or more than
// `largest_size` bytes.
base::Result<std::size_t> inflate_members(
    std::span<const std::uint8_t> bytes, std::size_t largest_size,
    const std::function<void(std::span<const std::uint8_t>)>& take) {
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip header and trailer around the deflate data.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        return base::error("cannot start decompressing");
    }
    std::size_t inflated = 0;
    std::size_t consumed = 0;
    int status = Z_OK;
    std::uint8_t chunk[65536];
    while (consumed < bytes.size()) {
        const std::size_t left = bytes.size() - consumed;
        stream.next_in = const_cast<Bytef*>(bytes.data() + consumed);
        stream.avail_in = static_cast<uInt>(std::min<std::size_t>(left, UINT_MAX));
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        const uInt given = stream.avail_in;
        status = inflate(&stream, Z_NO_FLUSH);
        consumed += given - stream.avail_in;
        const std::size_t produced = sizeof chunk - stream.avail_out;
        if (inflated + produced > largest_size) {
            inflateEnd(&stream);
            return base::error("more than " + std::to_string(largest_size >> 20) +
                               " MiB once decompressed, too large for a font");
        }
        take(std::span(chunk, produced));
        inflated += produced;
        if (status == Z_STREAM_END) {
            // Another member may follow, as gunzip reads concatenated files.
            if (consumed < bytes.size() && !is_gzip(bytes.subspan(consumed))) break;
            inflateReset(&stream);
            status = Z_OK;
            continue;
        }
        if (status != Z_OK) break;
        if (given == stream.avail_in && produced == 0) break;  // no progress: cut short
    }
    inflateEnd(&stream);
    if (status != Z_OK && status != Z_STREAM_END) {
        return base::error("damaged gzip data");
    }
    if (status == Z_OK && consumed >= bytes.size() && stream.total_in != 0) {
        return base::error("gzip data cut short");
    }
    return inflated;
}

}  // namespace

base::Result<std::vector<std::uint8_t>> gunzip(std::span<const std::uint8_t> bytes,
                                               std::size_t largest_size) {
    // Inflated twice: once for the size, then into a buffer of that size,
    // so that the memory taken is the data's, not a growing buffer's.
    const auto size = inflate_members(bytes, largest_size, [](auto) {});
    if (!size) return size.error();
    std::vector<std::uint8_t> result;
    result.reserve(*size);
    const auto again = inflate_members(bytes, largest_size, [&result](auto piece) {
        result.insert(result.end(), piece.begin(), piece.end());
    });
    if (!again) return again.error();
    return result;
}

}  // namespace psf
