// Any bytes as the editor's native font file, read straight from a real
// file with no screen behind it: the read must never crash, must accept
// exactly a correct font (2306 bytes beginning 0, 255), and must then give
// back those very bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "dialogs/font_file.h"
#include "files/files.h"
#include "font/editor_font.h"
#include "testing/temporary_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const testing_support::TemporaryDirectory scratch("fuzz");
    const std::string path = (scratch / "FUENTE.qls").string();
    testing_support::write_file(path, {reinterpret_cast<const char*>(data), size});
    const auto stream = platform::open_stream(path, "rb");
    if (!stream) std::abort();
    const auto read = dialogs::read_font_file(*stream);
    const bool correct = size == font::editor_font_size && data[0] == 0 && data[1] == 0xFF;
    if (read.has_value() != correct) std::abort();
    if (read) {
        const std::vector<std::uint8_t> bytes = font::ql_font_bytes(*read);
        if (!std::equal(bytes.begin(), bytes.end(), data, data + size)) std::abort();
    }
    return 0;
}
