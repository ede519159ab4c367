// Any bytes as a key script: the parser must never crash; a malformed script
// yields no tokens and an error at a real position, a good one no error; and
// the text handed over in two pieces, split anywhere, parses exactly as the
// whole. (A good script's tokens are checked by the parser's own tests.)
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::ParsedScript parsed = platform::parse_key_script(text);
    if (!parsed) {
        if (parsed.error().line < 1 || parsed.error().column < 1 ||
            static_cast<std::size_t>(parsed.error().line) > size + 1)
            std::abort();
        if (platform::describe(parsed.error()).empty()) std::abort();
    }
    const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
    platform::KeyScriptParser parser;
    parser.feed(text.substr(0, split));
    parser.feed(text.substr(split));
    const platform::ParsedScript pieces = parser.finish();
    if (pieces.has_value() != parsed.has_value()) std::abort();
    if (parsed && (pieces->tokens != parsed->tokens ||
                   pieces->screenshot_paths != parsed->screenshot_paths))
        std::abort();
    if (!parsed && platform::describe(pieces.error()) != platform::describe(parsed.error()))
        std::abort();
    return 0;
}
