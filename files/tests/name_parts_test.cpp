// A name's extension, as the chooser, the file menu and the font tool cut it.
#include <gtest/gtest.h>

#include <string_view>

#include "files/file_names.h"

namespace platform {
namespace {

TEST(SplitExtension, CutsAtTheLastDotButNotAtTheFirstCharacter) {
    struct Case {
        std::string_view name, base, extension;
        bool has_dot;
    };
    for (const Case& c :
         {Case{"FONT.QLS", "FONT", "QLS", true}, Case{"back_fnt", "back_fnt", "", false},
          Case{"a.b.c", "a.b", "c", true}, Case{"FONT.", "FONT", "", true},
          Case{".qls", ".qls", "", false}, Case{".", ".", "", false}, Case{"..x", ".", "x", true},
          Case{"", "", "", false}}) {
        const NameParts parts = split_extension(c.name);
        EXPECT_EQ(parts.base, c.base) << c.name;
        EXPECT_EQ(parts.extension, c.extension) << c.name;
        EXPECT_EQ(parts.has_dot, c.has_dot) << c.name;
    }
}

}  // namespace
}  // namespace platform
