// The key script's malformed tokens, as a table: each script is refused
// before any of its keys is kept, at its line and column, with a message
// that names what is wrong.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string_view>

#include "host/key_script.h"

namespace platform {

struct ScriptErrorCase {
    std::string_view script;
    int line;
    int column;
    std::string_view message_part;
};

inline void expect_refused(std::span<const ScriptErrorCase> cases) {
    for (const auto& c : cases) {
        const ParsedScript parsed = parse_key_script(c.script);
        ASSERT_FALSE(parsed) << c.script;
        EXPECT_EQ(parsed.error().line, c.line) << c.script;
        EXPECT_EQ(parsed.error().column, c.column) << c.script;
        EXPECT_NE(parsed.error().message.find(c.message_part), std::string::npos)
            << c.script << ": " << parsed.error().message;
    }
}

}  // namespace platform
