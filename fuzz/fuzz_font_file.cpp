// Any bytes as a native font file: read_font must never crash, and the font
// in memory must change exactly when the file is a correct font (2306 bytes
// beginning 0, 255), becoming its bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "fontfiles/font_image.h"
#include "testing/headless_session.h"
#include "testing/temporary_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const testing_support::TemporaryDirectory scratch("fuzz");
    testing_support::write_file(scratch / "FUENTE.qls",
                                {reinterpret_cast<const char*>(data), size});
    fontfiles::FontImage before;
    before.bytes.fill(0x5A);
    before.bytes[0] = fontfiles::font_first_char;
    before.bytes[1] = fontfiles::font_last_offset;
    fontfiles::font_image = before;
    {
        testing_support::HeadlessSession host(testing_support::repeated("<Space>", 8));
        try {
            fontfiles::read_font(scratch.path().string() + "/", "fuente", "QLS");
        } catch (const testing_support::ScriptEnded&) {
            std::abort();  // a read shows one message and waits once
        }
    }
    const bool correct = size == fontfiles::font_image_size && data[0] == 0 && data[1] == 0xFF;
    const bool as_file = size == fontfiles::font_image_size &&
                         std::equal(data, data + size, fontfiles::font_image.bytes.begin());
    if (correct ? !as_file : fontfiles::font_image.bytes != before.bytes) std::abort();
    return 0;
}
