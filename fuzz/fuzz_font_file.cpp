// Any bytes as a native font file: read_font must never crash, and the font
// in memory must change exactly when the file is a correct font (2306 bytes
// beginning 0, 255), becoming its bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "fontfiles/font_image.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::write_scratch_file("FUENTE.qls", data, size);
    fontfiles::FontImage before;
    before.bytes.fill(0x5A);
    before.bytes[0] = fontfiles::font_first_char;
    before.bytes[1] = fontfiles::font_last_offset;
    fontfiles::font_image = before;
    {
        fuzz::Headless host(8);
        try {
            fontfiles::read_font(fuzz::scratch_directory(), "fuente", "QLS");
        } catch (const fuzz::ScriptEnded&) {
            std::abort();  // a read shows one message and waits once
        }
    }
    const bool correct = size == fontfiles::font_image_size && data[0] == 0 && data[1] == 0xFF;
    const bool as_file = size == fontfiles::font_image_size &&
                         std::equal(data, data + size, fontfiles::font_image.bytes.begin());
    if (correct ? !as_file : fontfiles::font_image.bytes != before.bytes) std::abort();
    return 0;
}
