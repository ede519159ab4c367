// Any bytes as a native font file: read_font must never crash, and the font
// in memory must change exactly when the file is a correct font (2306 bytes
// beginning 0, 255), becoming its bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "font/editor_font.h"
#include "fontfiles/font_image.h"
#include "testing/headless_session.h"
#include "testing/temporary_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const testing_support::TemporaryDirectory scratch("fuzz");
    testing_support::write_file(scratch / "FUENTE.qls",
                                {reinterpret_cast<const char*>(data), size});
    font::QlFont before = font::blank_editor_font();
    for (font::QlGlyph& glyph : before.glyphs) glyph.fill(0x5A);
    font::font_image = before;
    {
        testing_support::HeadlessSession host(testing_support::repeated("<Space>", 8));
        try {
            fontfiles::read_font(scratch.path().string() + "/", "fuente", "QLS");
        } catch (const testing_support::ScriptEnded&) {
            std::abort();  // a read shows one message and waits once
        }
    }
    const bool correct = size == font::editor_font_size && data[0] == 0 && data[1] == 0xFF;
    const std::vector<std::uint8_t> now = font::ql_font_bytes(font::font_image);
    const bool as_file = size == now.size() && std::equal(data, data + size, now.begin());
    if (correct ? !as_file : font::font_image != before) std::abort();
    return 0;
}
