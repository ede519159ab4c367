#include "psf/gzip_data.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <string>

namespace psf {

bool is_gzip(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
}

base::Result<std::vector<std::uint8_t>> gunzip(std::span<const std::uint8_t> bytes,
                                               std::size_t largest_size) {
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip header and trailer around the deflate data.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        return base::error("cannot start decompressing");
    }
    std::vector<std::uint8_t> result;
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
        if (result.size() + produced > largest_size) {
            inflateEnd(&stream);
            return base::error("more than " + std::to_string(largest_size >> 20) +
                               " MiB once decompressed, too large for a font");
        }
        result.insert(result.end(), chunk, chunk + produced);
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
    return result;
}

}  // namespace psf
