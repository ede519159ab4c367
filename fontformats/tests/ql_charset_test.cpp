// The QL's character set against Unicode, both ways, with the private use
// characters that keep the codes without a character of their own.
#include "fontformats/ql_charset.h"

#include <gtest/gtest.h>

namespace {

TEST(QlCharset, MapsBothWays) {
    struct Case {
        unsigned code;
        char32_t unicode;
    };
    for (const Case c : {Case{0x20, U' '}, Case{0x41, U'A'}, Case{0x60, U'£'}, Case{0x7E, U'~'},
                         Case{0x7F, U'©'}, Case{0x80, U'ä'}, Case{0x9F, U'`'}, Case{0xAB, U'Œ'},
                         Case{0xB0, U'µ'}, Case{0xB2, U'φ'}, Case{0xBF, U'↓'}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(fontformats::unicode_of_ql(c.code), c.unicode);
        EXPECT_EQ(fontformats::ql_of_unicode(c.unicode), c.code);
        EXPECT_EQ(fontformats::unicode_name_of_ql(c.code), c.unicode);
    }
    // The second characters of a code are read as it, never written.
    EXPECT_EQ(fontformats::ql_of_unicode(U'μ'), 0xB0);
    EXPECT_EQ(fontformats::ql_of_unicode(U'ϕ'), 0xB2);
    // Latin letters with accents have codes of their own above 0x7F.
    EXPECT_EQ(fontformats::ql_of_unicode(U'é'), 0x83);
    for (const unsigned code : {0x00u, 0x1Fu, 0xB5u, 0xC0u, 0xFFu}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(fontformats::unicode_of_ql(code));
        EXPECT_EQ(fontformats::unicode_name_of_ql(code), 0xE000 + code);
        EXPECT_EQ(fontformats::ql_of_unicode_name(0xE000 + code), code);
    }
    EXPECT_EQ(fontformats::ql_charset.size(), 95u + 1u + 63u);
    EXPECT_FALSE(fontformats::ql_of_unicode_name(0xE100));
    EXPECT_FALSE(fontformats::ql_of_unicode(U'€'));
}

}  // namespace
