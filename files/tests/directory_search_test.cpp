/*
 * Checks a file search by mask against a real directory tree, and the mask matcher by itself on
 * plain strings. A fixture builds the tree afresh for each test that uses it. Masks are mostly
 * written in UTF-8, put behind the tree's path, converted to code page 437 and handed to the
 * search; the names it delivers go back to UTF-8 and are sorted before they are compared. The last
 * test ties the matcher's case rule to the one used for file names.
 */
#include "files/directory_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/file_names.h"
#include "testing/temporary_directory.h"
#include "text/cp437.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// A temporary directory with a mixed population: plain files of several
// cases and lengths, a read-only file, a hidden file, subdirectories (one
// whose name matches the masks), a FIFO, a symbolic link to a file and one
// to a directory, and a name code page 437 cannot hold.
class DirectorySearchTest : public ::testing::Test {
protected:
    // The entries a search must leave out also match *.qls, so a result without them shows that
    // the search dropped them and not the mask.
    void SetUp() override {
        fs::create_directories(root_ / "Fuentes" / "Sub");
        for (const char* name :
             {"Alfa.QLS", "beta.qls", "GAMMA.qls", "delta.txt", "noext", "una fuente muy larga.qls",
              "F1.qls", "F22.qls", "Ñandú.qls", "snow☃.qls"})
            touch(root_ / name);
        touch(root_ / ".oculta.qls");
        touch(root_ / "solo.qls");
        fs::permissions(root_ / "solo.qls", fs::perms::owner_read);
        fs::create_directory(root_ / "carpeta.qls");
        ASSERT_EQ(::mkfifo((root_ / "tubo.qls").c_str(), 0600), 0);
        fs::create_symlink(root_ / "Alfa.QLS", root_ / "enlace.qls");
        fs::create_directory_symlink(root_ / "Fuentes", root_ / "enlace_dir.qls");
        touch(root_ / "Fuentes" / "Uno.QLS");
        touch(root_ / "Fuentes" / "dos.qls");
        touch(root_ / "Fuentes" / "Sub" / "tres.qls");
    }
    static void touch(const fs::path& path) { std::ofstream(path) << "x"; }

    // Every name the search delivers, sorted for comparison (the order
    // is the file system's own).
    std::vector<std::string> scan(const std::string& mask_utf8) {
        // The temporary directory's own path goes through the conversion too, so it must also fit
        // code page 437.
        const auto pattern = platform::utf8_to_cp437(root_.path().string() + "/" + mask_utf8);
        if (!pattern) ADD_FAILURE() << mask_utf8 << " is not code page 437";
        return pattern ? scan_pattern(*pattern) : Names{};
    }
    static std::vector<std::string> scan_pattern(const std::string& pattern) {
        std::vector<std::string> names;
        platform::DirectorySearch search;
        for (bool found = search.find_first(pattern); found; found = search.find_next())
            names.push_back(platform::cp437_to_utf8(search.name()));
        // The sort goes by bytes: capitals come before small letters, and Ñ, whose first UTF-8
        // byte is C3, comes last. Expected lists must be written in that order.
        std::sort(names.begin(), names.end());
        return names;
    }

    testing_support::TemporaryDirectory root_{"search"};
};

// The link enlace.qls is expected because it leads to an ordinary file; the link to a directory,
// the directory, the FIFO and the hidden file are not. The read-only solo.qls is listed like the
// others.
TEST_F(DirectorySearchTest, MatchesWithoutRegardToCase) {
    EXPECT_EQ(scan("*.qls"),
              (Names{"Alfa.QLS", "F1.qls", "F22.qls", "GAMMA.qls", "beta.qls", "enlace.qls",
                     "solo.qls", "una fuente muy larga.qls", "Ñandú.qls"}));
    EXPECT_EQ(scan("ALFA.qls"), (Names{"Alfa.QLS"}));
    EXPECT_EQ(scan("ñANDú.QLS"), (Names{"Ñandú.qls"}));
    EXPECT_EQ(scan("ÑANDU.QLS"), Names{}) << "an accented letter is another letter";
}

TEST_F(DirectorySearchTest, WildcardsFollowTheHostRules) {
    EXPECT_EQ(scan("F?.qls"), (Names{"F1.qls"}));
    // A question mark takes exactly one character, so F1.qls must not appear here.
    EXPECT_EQ(scan("F??.QLS"), (Names{"F22.qls"}));
    EXPECT_EQ(scan("*muy*"), (Names{"una fuente muy larga.qls"})) << "names are held whole";
    EXPECT_EQ(scan("*"), scan("*.*"));
    EXPECT_EQ(scan("*.*"),
              (Names{"Alfa.QLS", "F1.qls", "F22.qls", "GAMMA.qls", "beta.qls", "delta.txt",
                     "enlace.qls", "noext", "solo.qls", "una fuente muy larga.qls", "Ñandú.qls"}));
    // The name has no dot at all, yet a mask ending in .* must take it.
    EXPECT_EQ(scan("NOEXT.*"), (Names{"noext"}));
    EXPECT_EQ(scan("*.t?t"), (Names{"delta.txt"}));
}

TEST_F(DirectorySearchTest, DirectoryInFrontWithEitherSeparator) {
    const Names expected{"Uno.QLS", "dos.qls"};
    EXPECT_EQ(scan("Fuentes/*.qls"), expected);
    EXPECT_EQ(scan("Fuentes\\*.qls"), expected);
    EXPECT_EQ(scan("FUENTES\\*.QLS"), expected) << "the directory is found without regard to case";
    EXPECT_EQ(scan("fuentes/sub\\*.*"), (Names{"tres.qls"}));
    EXPECT_EQ(scan("nada\\*.*"), Names{});
}

TEST_F(DirectorySearchTest, RelativePatternSearchesTheCurrentDirectory) {
    // The current directory belongs to the whole process, so it is put back at the end. The checks
    // between are EXPECT, which carry on after a failure and so still reach that line.
    const fs::path before = fs::current_path();
    fs::current_path(root_ / "Fuentes");
    EXPECT_EQ(scan_pattern("*.QLS"), (Names{"Uno.QLS", "dos.qls"}));
    EXPECT_EQ(scan_pattern("SUB/*"), (Names{"tres.qls"}));
    EXPECT_EQ(scan_pattern("..\\f2?.*"), (Names{"F22.qls"}));
    fs::current_path(before);
}

TEST_F(DirectorySearchTest, EmptyResults) {
    EXPECT_EQ(scan("*.fnt"), Names{});
    // An empty mask leaves a pattern that ends in a slash.
    EXPECT_EQ(scan(""), Names{});
    platform::DirectorySearch search;
    EXPECT_FALSE(search.find_first("/no/such/directory/*"));
    EXPECT_FALSE(search.find_next()) << "a failed search stays ended";
    EXPECT_TRUE(search.name().empty());
}

// Names that are no strict UTF-8 are not listed: an overlong '/' must not
// turn a file of this directory into "a/../../SECRET.qls", which opened
// would read a file outside it; nor do surrogates or code points past
// U+10FFFF stand for a character.
TEST_F(DirectorySearchTest, NamesThatAreNoStrictUtf8AreNotListed) {
    fs::create_directory(root_ / "strict");
    // C0 AF and E0 80 AF would decode to 2F, a slash, if overlong forms were accepted; ED A0 80
    // gives the surrogate D800 and F4 90 80 80 gives 110000. The last name is a valid é, the one
    // entry that must survive. A hex escape runs on through every hex digit, so the letter after
    // one must not be A to F.
    for (const char* name : {"a\xC0\xAF..\xC0\xAF..\xC0\xAFSECRET.qls", "b\xE0\x80\xAF.qls",
                             "c\xED\xA0\x80.qls", "d\xF4\x90\x80\x80.qls", "e\xC3\xA9.qls"})
        touch(root_ / "strict" / name);
    EXPECT_EQ(scan("strict/*.*"), Names{"e\xC3\xA9.qls"});
}

TEST_F(DirectorySearchTest, DevicesAreNotOrdinaryFiles) {
    // The question mark would take the last letter of /dev/null if devices were listed.
    EXPECT_EQ(scan_pattern("/dev/nul?"), Names{});
    EXPECT_EQ(scan_pattern("/DEV/TTY"), Names{});
}

TEST_F(DirectorySearchTest, KeepsTheFileSystemOrder) {
    Names listed;
    for (const auto& entry : fs::directory_iterator(root_ / "Fuentes"))
        if (entry.is_regular_file()) listed.push_back(entry.path().filename().string());
    Names found;
    platform::DirectorySearch search;
    const std::string pattern = root_.path().string() + "/Fuentes/*";
    for (bool more = search.find_first(pattern); more; more = search.find_next())
        found.push_back(search.name());
    // Neither list is sorted, since the order is what is tested. The search's names are compared
    // without conversion, which works because the files in Fuentes have plain ASCII names.
    EXPECT_EQ(found, listed);
}

TEST(WildcardMatch, Cases) {
    struct Case {
        const char* mask;
        const char* name;
        bool match;
    };
    // Stars may match nothing: in "*a*a" against "aXa" the first star is empty and the second
    // takes X. A mask must also use up the whole name, so "*.qls" fails on "x.qls.bak".
    const Case cases[] = {
        {"*", "", true},        {"*", "a.b.c", true},    {"?", "", false},
        {"a*b", "axxb", true},  {"a*b", "axxbc", false}, {"*.qls", "x.qls.bak", false},
        {"*.*", "noext", true}, {"*.*", "a.b", true},    {"x.*", "x", true},
        {"x.*", "xy", false},   {"**a", "ba", true},     {"a?c", "ABC", true},
        {"abc", "ab", false},   {"ab", "abc", false},    {"*a*a", "aXa", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::wildcard_match(c.mask, c.name), c.match)
            << "mask \"" << c.mask << "\" name \"" << c.name << "\"";
}

}  // namespace

namespace {

// The search must find a name exactly when opening would: its case rule
// is the one of the file names, for every character code page 437 holds.
TEST(WildcardMatch, FoldsCaseAsOpeningDoes) {
    for (int a = 32; a < 256; ++a) {
        // In a mask these two are wildcards and would match other characters, so they are tried
        // only as names.
        if (a == '*' || a == '?') continue;
        for (int b = 32; b < 256; ++b) {
            const std::string mask(1, static_cast<char>(a));
            const std::string name(1, static_cast<char>(b));
            // The two functions take the name differently: the matcher in code page 437, the
            // comparison in UTF-8.
            ASSERT_EQ(platform::wildcard_match(mask, name),
                      platform::same_name_ignoring_case(mask, platform::cp437_to_utf8(name)))
                << "codes " << a << " and " << b;
        }
    }
}

}  // namespace
