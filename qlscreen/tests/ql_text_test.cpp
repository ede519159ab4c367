// The QL character set against the table published with the reference
// screens, and UTF-8 texts turned into PRINT's codes.
#include "qlscreen/ql_text.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "fontformats/ql_charset.h"
#include "qlscreen/tests/support/reference_files.h"

namespace {

using fontformats::ql_of_unicode;
using fontformats::unicode_of_ql;
using qlscreen::ql_codes_of_utf8;

// charset.tsv: code, characters, code points ("U+00B5 U+03BC"), name.
std::map<unsigned, std::vector<char32_t>> published_table() {
    const auto bytes = qlscreen_tests::reference_bytes("charset.tsv");
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::map<unsigned, std::vector<char32_t>> table;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != '0') continue;  // comments and the heading
        std::istringstream fields(line);
        std::string code, characters, points;
        std::getline(fields, code, '\t');
        std::getline(fields, characters, '\t');
        std::getline(fields, points, '\t');
        // The points of a row are split at blanks and substr(2) drops the "U+", so "U+00B5 U+03BC"
        // puts 0xB5 and then 0x3BC under one code. Their order matters: the first is the one the
        // code must turn back into.
        std::istringstream each(points);
        for (std::string point; each >> point;)
            table[static_cast<unsigned>(std::stoul(code, nullptr, 16))].push_back(
                static_cast<char32_t>(std::stoul(point.substr(2), nullptr, 16)));
    }
    return table;
}

TEST(QlCharset, AgreesWithThePublishedTableBothWays) {
    const auto table = published_table();
    ASSERT_EQ(table.size(), 159u);  // 0x20-0xBF less 0xB5
    // All 256 codes are walked, not just the rows of the table, so that a code without a row is
    // also checked to give no character.
    for (unsigned code = 0; code < 256; ++code) {
        const auto row = table.find(code);
        const auto unicode = unicode_of_ql(code);
        if (row == table.end()) {
            EXPECT_FALSE(unicode) << "code " << code;
            continue;
        }
        ASSERT_TRUE(unicode) << "code " << code;
        EXPECT_EQ(static_cast<unsigned>(*unicode), static_cast<unsigned>(row->second.front()))
            << "code " << code;
        // Several characters may share a code. Each must map to it, while the code itself gives
        // only the first of them.
        for (const char32_t character : row->second)
            EXPECT_EQ(ql_of_unicode(character), code)
                << "U+" << std::hex << static_cast<unsigned>(character);
    }
}

TEST(QlCharset, TextsBecomeCodes) {
    struct Case {
        const char* utf8;
        std::vector<std::uint8_t> codes;
    };
    // The set departs from ASCII in places: the pound sign has 0x60, which is the backquote in
    // ASCII, and the backquote has 0x9F. In the text with line ends, CR LF gives a single 10 and
    // the two LFs at the end give one each.
    const Case cases[] = {
        {"Az 09", {'A', 'z', ' ', '0', '9'}},
        {"\xC2\xA3 \xC2\xA9 `", {0x60, ' ', 0x7F, ' ', 0x9F}},       // £ © `
        {"ni\xC3\xB1o \xC3\xA9", {'n', 'i', 0x89, 'o', ' ', 0x83}},  // niño é
        {"\xE2\x86\x93\xCE\xBC\xC2\xB5", {0xBF, 0xB0, 0xB0}},        // ↓ μ µ
        {"a\nb\r\nc\n\n", {'a', 10, 'b', 10, 'c', 10, 10}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const auto text = ql_codes_of_utf8(c.utf8);
        // The assertion ends the test at the first text refused, before the result is dereferenced
        // below.
        ASSERT_TRUE(text) << c.utf8 << ": " << text.error().message;
        EXPECT_EQ(*text, c.codes) << c.utf8;
    }
}

TEST(QlCharset, CharactersOutsideTheSetAndBadUtf8AreNamed) {
    struct Case {
        const char* utf8;
        const char* error;
    };
    // The first three texts are valid UTF-8 and fail in the character set; the control characters
    // among them are named by code point alone. The last three fail in the decoder, and the offset
    // is where the bad sequence starts: 1 for the surrogate after "x".
    const Case cases[] = {
        {"price \xE2\x82\xAC",
         "character \"\xE2\x82\xAC\" (U+20AC) is not in the QL character set"},
        {"tab\there", "character U+0009 is not in the QL character set"},
        {"lone\rcr", "character U+000D is not in the QL character set"},
        {"ab\xC3", "the text is not valid UTF-8 at byte 2"},
        {"\xC0\xAF", "the text is not valid UTF-8 at byte 0"},       // overlong '/'
        {"x\xED\xA0\x80", "the text is not valid UTF-8 at byte 1"},  // a surrogate
    };
    for (const Case& c : cases) {
        const auto text = ql_codes_of_utf8(c.utf8);
        ASSERT_FALSE(text) << c.utf8;
        EXPECT_EQ(text.error().message, c.error);
    }
}

}  // namespace
