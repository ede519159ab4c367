/*
 * Hands argument lists to parse_command_line and compares what comes back, either a CommandLine or
 * an error whose message is searched. The lists begin with the first real argument, without a
 * program name. Each table-driven test parses its rows one by one and first asserts that parsing
 * succeeded or failed as expected, since the value or the error may be read only after that. The
 * usage and version texts are checked here too, so a change of their wording has to be made in
 * both places.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

using Action = CommandLine::Action;
using Kind = platform::HostOptions::Kind;

// Rows fill these fields by position, so a new field or another order shifts each row's values;
// the two neighbouring bools would swap without a compile error. An empty string or a scale of 0
// means the option was not given, which is unambiguous for the scale because an explicit 0 is
// refused.
struct RunCase {
    std::vector<std::string> arguments;
    Kind kind;
    std::string keys;
    std::string screenshot;
    std::string sound_log;
    int scale;
    bool fullscreen;
    bool no_graphics;
    std::optional<std::string> configuration_file;
};

// A repeated option takes its last value, so scale 2 and then 4 gives 4, whereas the first plain
// argument wins. Values may follow as the next word or after an equals sign.
TEST(CommandLine, ReadsTheOptionsOfARun) {
    const RunCase cases[] = {
        {{}, Kind::window, "", "", "", 0, false, false, std::nullopt},
        {{"fonts.cnf"}, Kind::window, "", "", "", 0, false, false, "fonts.cnf"},
        // Only the first argument that is not an option counts.
        {{"a.cnf", "b.cnf", "--fullscreen"}, Kind::window, "", "", "", 0, true, false, "a.cnf"},
        {{"--headless", "--keys", "k.txt", "--screenshot", "s.png", "--sound-log", "t.log"},
         Kind::headless,
         "k.txt",
         "s.png",
         "t.log",
         0,
         false,
         false,
         std::nullopt},
        {{"--keys=k.txt", "--headless", "--no-graphics"},
         Kind::headless,
         "k.txt",
         "",
         "",
         0,
         false,
         true,
         std::nullopt},
        {{"--scale", "3", "--keys", "k", "x.cnf"},
         Kind::window,
         "k",
         "",
         "",
         3,
         false,
         false,
         "x.cnf"},
        {{"--scale=1", "--no-graphics"}, Kind::window, "", "", "", 1, false, true, std::nullopt},
        // After "--" everything is an argument, and "-" alone is a name.
        {{"--", "--help"}, Kind::window, "", "", "", 0, false, false, "--help"},
        {{"-", "--fullscreen"}, Kind::window, "", "", "", 0, true, false, "-"},
        {{"--scale", "2", "--scale", "4"}, Kind::window, "", "", "", 4, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = parse_command_line(c.arguments);
        const std::string shown = ::testing::PrintToString(c.arguments);
        // Leaves the whole test at the first row that fails, because the lines below read the
        // parsed value.
        ASSERT_TRUE(parsed) << shown << ": " << parsed.error().message;
        const CommandLine& line = *parsed;
        ASSERT_EQ(line.action, Action::run) << shown;
        EXPECT_EQ(line.host.kind, c.kind) << shown;
        EXPECT_EQ(line.host.key_script_path, c.keys) << shown;
        EXPECT_EQ(line.host.screenshot_path, c.screenshot) << shown;
        EXPECT_EQ(line.host.sound_log_path, c.sound_log) << shown;
        EXPECT_EQ(line.host.scale, c.scale) << shown;
        EXPECT_EQ(line.host.fullscreen, c.fullscreen) << shown;
        EXPECT_EQ(line.host.no_graphics, c.no_graphics) << shown;
        EXPECT_EQ(line.configuration_file, c.configuration_file) << shown;
    }
}

TEST(CommandLine, FontToOpenAtStart) {
    struct FontCase {
        std::vector<std::string> arguments;
        std::string font;
        std::optional<std::string> configuration_file;
    };
    // In the third row a.qls is used up as the value of --font, so x.cnf is the first plain
    // argument and y.cnf is ignored.
    const FontCase cases[] = {
        {{"--font", "a.qls"}, "a.qls", std::nullopt},
        {{"--font=/home/ana/Fuentes QL/ñ.qls", "x.cnf"}, "/home/ana/Fuentes QL/ñ.qls", "x.cnf"},
        // The configuration file stays the first argument that is no option.
        {{"x.cnf", "--font", "a.qls", "y.cnf"}, "a.qls", "x.cnf"},
        {{"--font", "a.qls", "--font", "b.qls"}, "b.qls", std::nullopt},
        // A desktop entry's "--font %f" started without a file.
        {{"--font"}, "", std::nullopt},
        {{"x.cnf", "--font"}, "", "x.cnf"},
    };
    for (const auto& c : cases) {
        const auto parsed = parse_command_line(c.arguments);
        const std::string shown = ::testing::PrintToString(c.arguments);
        ASSERT_TRUE(parsed) << shown << ": " << parsed.error().message;
        const CommandLine& line = *parsed;
        ASSERT_EQ(line.action, Action::run) << shown;
        EXPECT_EQ(line.font_file, c.font) << shown;
        EXPECT_EQ(line.configuration_file, c.configuration_file) << shown;
    }
    // The bare word at the end means no font, but an equals sign with nothing after it is an
    // error.
    EXPECT_FALSE(parse_command_line({"--font="}));
    EXPECT_NE(usage_text().find("--font FILE"), std::string::npos);
}

// --headless without --keys is refused on its own, yet beside --version it does no harm.
TEST(CommandLine, HelpAndVersionWinOverTheRest) {
    EXPECT_EQ(parse_command_line({"--help"})->action, Action::show_help);
    EXPECT_EQ(parse_command_line({"x.cnf", "--version", "--headless"})->action,
              Action::show_version);
    EXPECT_NE(usage_text().find("--sound-log FILE"), std::string::npos);
    EXPECT_EQ(version_text(), "marbeta 1.1\n");
}

// The second field is only a piece of the message, so the words around it may change.
struct RefusalCase {
    std::vector<std::string> arguments;
    const char* named;
};

// Some rows fail for a missing partner: --headless needs --keys, and --sound-log needs --headless.
// A scale must be a number to its last character, so 3x is refused whole and not read as 3.
TEST(CommandLine, RefusesBadOptionsNamingTheProblem) {
    const RefusalCase cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"-x"}, "-x"},
        {{"--headless"}, "--keys"},
        {{"--keys"}, "--keys needs a value"},
        {{"--keys="}, "--keys needs a value"},
        {{"--screenshot"}, "--screenshot"},
        {{"--scale", "0"}, "--scale"},
        {{"--scale", "two"}, "'two'"},
        {{"--scale", "3x"}, "'3x'"},
        {{"--scale", "17"}, "--scale"},
        {{"--scale"}, "--scale"},
        {{"--fullscreen=yes"}, "--fullscreen takes no value"},
        {{"--help=me"}, "--help"},
        {{"--sound-log", "t.log"}, "--headless"},
    };
    for (const auto& c : cases) {
        const auto parsed = parse_command_line(c.arguments);
        const std::string shown = ::testing::PrintToString(c.arguments);
        ASSERT_FALSE(parsed) << shown;
        EXPECT_NE(parsed.error().message.find(c.named), std::string::npos)
            << shown << ": " << parsed.error().message;
    }
}

}  // namespace
}  // namespace shell
