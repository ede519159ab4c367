// The command line's words: operands and options in any order, values
// attached or following, "--" and "-".
#include "host/command_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// The words read, each value option (those named "--v...") taking its value:
// "operand", "--flag", "--v=VALUE" or "--v!" for a value missing.
std::vector<std::string> read_words(const std::vector<std::string>& arguments) {
    ArgumentReader reader(arguments);
    std::vector<std::string> words;
    while (const auto word = reader.next()) {
        if (!word->is_option) {
            words.push_back(word->text);
        } else if (word->text.starts_with("--v")) {
            const auto value = reader.value_of(*word);
            words.push_back(word->text + (value ? "=" + *value : "!"));
        } else {
            words.push_back(word->text + (word->attached ? "=" + *word->attached : ""));
        }
    }
    return words;
}

TEST(CommandArguments, WordsInOrder) {
    using Words = std::vector<std::string>;
    const std::pair<Words, Words> cases[] = {
        {{}, {}},
        {{"a", "--flag", "b"}, {"a", "--flag", "b"}},
        {{"--v", "x", "a"}, {"--v=x", "a"}},
        {{"--v=x=y", "a"}, {"--v=x=y", "a"}},
        // The next argument is the value whatever it looks like.
        {{"--v", "--flag"}, {"--v=--flag"}},
        {{"--v", "--"}, {"--v=--"}},
        // Missing or empty values.
        {{"--v"}, {"--v!"}},
        {{"--v="}, {"--v!"}},
        {{"--v", ""}, {"--v!"}},
        // A flag keeps what its equals sign gives, for the caller to refuse.
        {{"--flag=1"}, {"--flag=1"}},
        // "-" is an operand; a short option is a name; "--" ends the options.
        {{"-", "-x", "--", "--flag", "-"}, {"-", "-x", "--flag", "-"}},
        {{"--", "--"}, {"--"}},
    };
    for (const auto& [arguments, words] : cases) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        EXPECT_EQ(read_words(arguments), words);
    }
}

TEST(CommandArguments, AtEndAfterTheLastArgument) {
    const std::vector<std::string> arguments = {"--font", "a"};
    ArgumentReader reader(arguments);
    EXPECT_FALSE(reader.at_end());
    ASSERT_TRUE(reader.next());
    EXPECT_FALSE(reader.at_end());
    ASSERT_TRUE(reader.next());
    EXPECT_TRUE(reader.at_end());
    EXPECT_FALSE(reader.next());
}

}  // namespace
}  // namespace platform
