// marbeta-font installed beside the editor, with its manual page: the page
// describes every option the verbs' help names and no other, and man
// formats it without a warning.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>

#include "fonttool/tests/fonttool_test_support.h"
#include "fonttool/verbs.h"

namespace {

namespace fs = std::filesystem;
using namespace fonttool_test;

// Collects the first capture group of each match, so a pattern can require surrounding text
// without keeping it. The set drops repeats and order, which lets the help and the manual be
// compared however often each names an option.
std::set<std::string> matches(const std::string& text, const std::regex& pattern) {
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it)
        found.insert((*it)[1]);
    return found;
}

TEST(FontToolInstallation, ProgramAndManualPageBesideTheEditor) {
    // The folder of this program is taken as the CMake build directory to install from, so it must
    // be the built editor and not an installed copy.
    const char* editor = std::getenv("MARBETA_BINARY");
    ASSERT_NE(editor, nullptr) << "MARBETA_BINARY is not set";
    testing_support::TemporaryDirectory directory("fonttool-install");
    const fs::path prefix = directory / "prefix";
    const fs::path log = directory / "install.log";
    // The prefix lies in the temporary directory, so the system is left alone. The paths are
    // quoted for the shell, and the log is shown if the install fails.
    ASSERT_EQ(std::system(("cmake --install '" + fs::path(editor).parent_path().string() +
                           "' --prefix '" + prefix.string() + "' >'" + log.string() + "' 2>&1")
                              .c_str()),
              0)
        << read_file(log);
    const fs::path program = prefix / "bin/marbeta-font";
    ASSERT_TRUE(fs::exists(prefix / "bin/marbeta"));
    ASSERT_TRUE(fs::exists(program));
    const fs::path version = directory / "version.txt";
    ASSERT_EQ(
        std::system(("'" + program.string() + "' --version >'" + version.string() + "'").c_str()),
        0);
    // Compares the installed program with the library linked into this test, so a stale binary
    // would show.
    EXPECT_EQ(read_file(version), fonttool::program_version());

    const std::string manual = read_file(prefix / "share/man/man1/marbeta-font.1");
    ASSERT_FALSE(manual.empty());
    EXPECT_EQ(manual.rfind(".TH MARBETA-FONT 1 \"2026\" \"Marbeta ", 0), 0u);
    std::string help = run_tool({"--help"}).out;
    for (const auto& verb : fonttool::verb_table()) {
        help += run_tool({std::string(verb.name), "--help"}).out;
        EXPECT_NE(manual.find("\n.BI " + std::string(verb.name) + " "), std::string::npos)
            << verb.name;
    }
    // The match stops at the first character that is neither a lower-case letter nor a hyphen, so
    // "--range=1-2" would give --range.
    const auto in_help = matches(help, std::regex(R"((--[a-z][a-z-]*))"));
    // The options the OPTIONS section describes, one tagged paragraph each.
    const std::size_t options_at = manual.find("\n.SH OPTIONS\n");
    // Must stop here when the heading is absent, since taking a substring from npos throws.
    ASSERT_NE(options_at, std::string::npos);
    // The search for the next heading starts one character on so that it does not find this one
    // again. If OPTIONS is the last section, the length is still large enough to reach the end of
    // the page.
    const std::string section =
        manual.substr(options_at, manual.find("\n.SH ", options_at + 1) - options_at);
    // The page writes a hyphen as \-, so \-\-to has to become --to before it can match the help.
    const std::string unescaped = std::regex_replace(section, std::regex(R"(\\-)"), "-");
    const auto in_manual = matches(unescaped, std::regex(R"(\n\.TP\n\.BI? (--[a-z][a-z-]*))"));
    // Two empty sets would be equal, so this lower limit makes sure that the pattern found options
    // at all.
    EXPECT_GE(in_help.size(), 12u);
    EXPECT_EQ(in_manual, in_help);
    for (const char* status : {"\n.B 0\n", "\n.B 1\n", "\n.B 64\n"})
        EXPECT_NE(manual.find(status), std::string::npos) << status;
    // The formatting check is left out where groff is not installed.
    if (std::system("command -v groff >/dev/null 2>&1") == 0) {
        const fs::path warnings = directory / "groff.txt";
        // With -z groff prints no formatted page and -ww turns on all its warnings, so the file
        // holds only complaints and must be empty.
        std::system(("groff -man -ww -z -K utf8 '" +
                     (prefix / "share/man/man1/marbeta-font.1").string() + "' >'" +
                     warnings.string() + "' 2>&1")
                        .c_str());
        EXPECT_EQ(read_file(warnings), "");
    }
}

}  // namespace
