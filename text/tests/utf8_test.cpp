// The one UTF-8 decoder: only well-formed sequences decode, a malformed one
// is refused where it starts, and what the encoder writes decodes back.
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <utility>

#include "text/cp437.h"

namespace platform {
namespace {

TEST(Utf8, OnlyTheShortestFormOfACharacterDecodes) {
    constexpr char32_t malformed = 0xFFFD;
    const std::pair<std::string_view, char32_t> cases[] = {
        {"/", U'/'},
        {"\xC0\xAF", malformed},          // overlong '/'
        {"\xE0\x80\xAF", malformed},      // overlong '/'
        {"\xF0\x80\x80\xAF", malformed},  // overlong '/'
        {"\xC1\xBF", malformed},          // overlong DEL
        {"\xC3\xA9", U'é'},
        {"\xED\x9F\xBF", 0xD7FF},
        {"\xED\xA0\x80", malformed},  // a surrogate
        {"\xEF\xBF\xBD", 0xFFFD},     // the replacement character itself
        {"\xF4\x8F\xBF\xBF", 0x10FFFF},
        {"\xF4\x90\x80\x80", malformed},  // above U+10FFFF
        {"\xE2\x98\x83", 0x2603},
        {"\xE2\x98", malformed},  // cut short
        {"\x98", malformed},      // a continuation byte alone
        {"\xC3"
         "a",
         malformed},                          // no continuation byte
        {"\xF8\x88\x80\x80\x80", malformed},  // no lead byte of five
    };
    for (const auto& [bytes, code] : cases) {
        std::size_t pos = 0;
        const std::optional<char32_t> strict = next_utf8(bytes, pos);
        const bool well_formed = code != malformed || bytes == "\xEF\xBF\xBD";
        EXPECT_EQ(strict.has_value(), well_formed) << bytes;
        EXPECT_EQ(pos, well_formed ? bytes.size() : 0u) << bytes;
        pos = 0;
        EXPECT_EQ(decode_utf8(bytes, pos), code) << bytes;
        EXPECT_EQ(pos, well_formed ? bytes.size() : 1u) << bytes;
    }
    EXPECT_EQ(utf8_to_cp437("a\xC0\xAF"), std::nullopt);
    EXPECT_EQ(utf8_for_screen("jos\xC3\xA9/\xD1\x84\xC0\xAF"), "jos\x82/???");
}

TEST(Utf8, WhatIsEncodedDecodesBack) {
    for (const char32_t code : {U'\0', U'~', U'\x80', U'é', U'\x7FF', U'\x800', U'☃', U'\xFFFF',
                                U'\x10000', U'\x10FFFF'}) {
        const std::string bytes = utf8_of(code);
        EXPECT_EQ(bytes.size(), utf8_sequence_length(static_cast<std::uint8_t>(bytes[0])));
        std::size_t pos = 0;
        EXPECT_EQ(next_utf8(bytes, pos), code);
        EXPECT_EQ(pos, bytes.size());
    }
}

}  // namespace
}  // namespace platform
