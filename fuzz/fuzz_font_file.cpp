// Any bytes as a font file the editor reads, read straight from a real
// file named as a QL font with no screen behind it: the read must never
// crash, must accept a correct native font (2306 bytes beginning 0, 255),
// must give a font of the 256 codes from 0, and a QL font accepted must
// give back its very bytes when saved in the range it was read from.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "dialogs/font_file.h"
#include "files/files.h"
#include "font/editor_font.h"
#include "font/range_save.h"
#include "psf/gzip_data.h"
#include "testing/temporary_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const testing_support::TemporaryDirectory scratch("fuzz");
    const std::string path = (scratch / "FUENTE.qls").string();
    testing_support::write_file(path, {reinterpret_cast<const char*>(data), size});
    const auto stream = platform::open_stream(path, "rb");
    if (!stream) std::abort();
    const auto read = dialogs::read_font_file(*stream, path);
    const bool native = size == font::editor_font_size && data[0] == 0 && data[1] == 0xFF;
    if (native && !read) std::abort();
    if (!read) {
        if (read.error().message.empty()) std::abort();
        return 0;
    }
    if (!font::is_editor_font(read->font)) std::abort();
    // The name says QL; a gzip-compressed file holds other bytes than its own.
    const bool compressed = psf::is_gzip(std::span(data, size));
    if (!compressed) {
        if (read->origin.format != font::SourceFormat::ql) std::abort();
        const std::vector<std::uint8_t> bytes =
            font::ql_font_bytes(font::font_in_origin_range(read->font, read->origin));
        if (!std::equal(bytes.begin(), bytes.end(), data, data + size)) std::abort();
    }
    return 0;
}
