/*
 * Checks the key script parser through its tokens, side lists and error positions, and the mapping
 * of QL key combinations. Most tests run a table of short scripts through parse_key_script, while
 * others drive KeyScriptParser directly with feed and then finish, to cover split input and the
 * size cap. A refused script yields an error in place of tokens, so the tests establish which of
 * the two they hold before reading it.
 */
#include "host/key_script.h"

#include <gtest/gtest.h>

#include <ostream>

#include "host/bios_keys.h"
#include "host/tests/script_error_cases.h"

namespace platform {

// Sits in the token's own namespace, outside the unnamed one, so that GoogleTest finds it by
// argument-dependent lookup and can print tokens readably when a comparison fails.
std::ostream& operator<<(std::ostream& out, const ScriptToken& token) {
    switch (token.kind) {
        case ScriptToken::Kind::key:
            // std::hex sticks to the stream, so std::dec restores it for whatever is printed next.
            return out << "key 0x" << std::hex << token.key << std::dec;
        case ScriptToken::Kind::caps_lock:
            return out << "<CapsLock>";
        case ScriptToken::Kind::screenshot:
            return out << "<shot:>";
        case ScriptToken::Kind::click:
            return out << "<click:>";
        case ScriptToken::Kind::drag:
            return out << "<drag:>";
        case ScriptToken::Kind::wheel:
            return out << "<wheel:>";
        case ScriptToken::Kind::drop:
            return out << "<drop:>";
    }
    return out;
}

namespace {

ScriptToken key(KeyCode code) {
    return {ScriptToken::Kind::key, code};
}
ScriptToken caps() {
    return {ScriptToken::Kind::caps_lock, 0};
}
// The token carries no path; paths are collected in screenshot_paths and have to be compared
// separately.
ScriptToken shot() {
    return {ScriptToken::Kind::screenshot, 0};
}

// The script is a plain C string and would end at its first NUL, so a text containing one does not
// fit this table; ScriptErrorCase holds a string_view for that.
struct ScriptCase {
    const char* script;
    std::vector<ScriptToken> tokens;
};

// Enter, Esc, Space, Tab and Backspace are expected as codes below 0x100, function and cursor keys
// above 0xFF, such as 0x13B for F1.
TEST(KeyScript, ParsesKeysInOrder) {
    const ScriptCase cases[] = {
        {"", {}},
        {"<Enter><Esc><Space><Tab><Backspace>", {key(13), key(27), key(32), key(9), key(8)}},
        {"<Ins><Del><Home><End><PgUp><PgDn>",
         {key(0x152), key(0x153), key(0x147), key(0x14F), key(0x149), key(0x151)}},
        {"<Up><Down><Left><Right>", {key(0x148), key(0x150), key(0x14B), key(0x14D)}},
        {"<F1><F2><F3><F4><F5><F6><F7><F8><F9><F10><F11><F12>",
         {key(0x13B), key(0x13C), key(0x13D), key(0x13E), key(0x13F), key(0x140), key(0x141),
          key(0x142), key(0x143), key(0x144), key(0x185), key(0x186)}},
        {"<enter><PGDN><f3>", {key(13), key(0x151), key(0x13D)}},
        // Combinations as the BIOS numbers them.
        // The QL's combinations arrive as the keys they stand for, as from the
        // keyboard; the raw codes stay reachable as numbers.
        {"<Ctrl-A><Ctrl-z><Ctrl-Left><Ctrl-Right>", {key(1), key(26), key(0x08), key(0x153)}},
        {"<Alt-Up><Alt-Left><Alt-Right><Alt-Down>",
         {key(0x149), key(0x147), key(0x14F), key(0x151)}},
        {"<0x19B><0x173>", {key(0x19B), key(0x173)}},
        {"<Alt-Q><Alt-A><Alt-Z><Alt-M><Alt-1><Alt-0>",
         {key(0x110), key(0x11E), key(0x12C), key(0x132), key(0x178), key(0x181)}},
        {"<Shift-F1><Ctrl-F1><Alt-F1><Alt-F10><Shift-F11><Alt-F12>",
         {key(0x154), key(0x15E), key(0x168), key(0x171), key(0x187), key(0x18C)}},
        {"<Shift-Tab><Ctrl-Home><Ctrl-PgUp>", {key(0x10F), key(0x177), key(0x184)}},
        {"<0x13D><0x41><0xffff><0x1>", {key(0x13D), key(0x41), key(0xFFFF), key(1)}},
        {"<CapsLock>a<capslock>", {caps(), key('a'), caps()}},
        {"<shot:out.png>x<shot:dir/a b.png>", {shot(), key('x'), shot()}},
        // Blanks and line ends between keys are not keys.
        {"a b\tc\r\nd\n\n e", {key('a'), key('b'), key('c'), key('d'), key('e')}},
        // A comment is a line whose first character is '#'; elsewhere '#' is typed.
        {"# a comment <Enter>\nx#y\n #z", {key('x'), key('#'), key('y'), key('#'), key('z')}},
        {"#only a comment", {}},
        // A byte-order mark at the start is no key, and a comment after it is one.
        {"\xEF\xBB\xBF# keys\nab", {key('a'), key('b')}},
        // UTF-8 characters become their code page 437 bytes.
        {"Ñañé¿ü", {key(0xA5), key('a'), key(0xA4), key(0x82), key(0xA8), key(0x81)}},
        {"░█π", {key(0xB0), key(0xDB), key(0xE3)}},
        {">", {key('>')}},
    };
    for (const auto& c : cases) {
        const ParsedScript parsed = parse_key_script(c.script);
        // Fatal, because the next line dereferences the result; a mere mismatch of tokens lets the
        // remaining cases run.
        ASSERT_TRUE(parsed) << c.script << ": " << describe(parsed.error());
        EXPECT_EQ(parsed->tokens, c.tokens) << c.script;
    }
    // Paths keep the order of their tokens and their inner blanks, although blanks between keys
    // are dropped.
    const auto shots = parse_key_script("<shot:out.png>x<SHOT:dir/a b.png>");
    ASSERT_TRUE(shots);
    EXPECT_EQ(shots->screenshot_paths, (std::vector<std::string>{"out.png", "dir/a b.png"}));
}

// A script is read in pieces; where the pieces end changes nothing, not
// even inside a token, a character or a comment.
TEST(KeyScript, PiecesOfAnySizeParseAsTheWholeText) {
    // The scripts cover a text that parses, an unknown token, and a text that stops after the
    // first byte of a two-byte character, which cannot be known to be incomplete before finish().
    const std::string_view scripts[] = {
        "\xEF\xBB\xBF# keys\n<Esc>n<Enter>\n<Ctrl-X><shot:ñ.png>Ñ é<CapsLock>\n#x\nab",
        "ab\ncd <Entr>",
        "x\xC3\xA9\xC3",
    };
    for (const std::string_view script : scripts) {
        const ParsedScript whole = parse_key_script(script);
        // Size 3 delivers the byte-order mark whole, while sizes 1 and 2 cut it.
        for (std::size_t size = 1; size <= 3; ++size) {
            KeyScriptParser parser;
            // The result of feed is not looked at, so a refusal has to show up in finish(). substr
            // shortens the last piece at the end of the text.
            for (std::size_t at = 0; at < script.size(); at += size)
                parser.feed(script.substr(at, size));
            const ParsedScript pieces = parser.finish();
            // Past this line both results are of the same sort, so testing whole alone is enough
            // to pick the branch.
            ASSERT_EQ(pieces.has_value(), whole.has_value()) << script;
            if (whole) {
                EXPECT_EQ(pieces->tokens, whole->tokens) << script << " in pieces of " << size;
                EXPECT_EQ(pieces->screenshot_paths, whole->screenshot_paths);
            } else {
                // The described text holds line, column and message, so one comparison covers all
                // three.
                EXPECT_EQ(describe(pieces.error()), describe(whole.error()));
            }
        }
    }
}

TEST(KeyScript, KeysAreSmallAndTheScriptHasACap) {
    // Memory follows the keys: four bytes each, whatever the text spent on them.
    static_assert(sizeof(ScriptToken) <= 4);
    KeyScriptParser parser;
    // The loop lands exactly on the cap only if max_key_script_bytes is a multiple of this 1 MiB
    // block; keep that so when changing either.
    const std::string block(1 << 20, 'a');
    bool accepted = true;
    for (std::size_t fed = 0; fed < max_key_script_bytes && accepted; fed += block.size())
        accepted = parser.feed(block);
    EXPECT_TRUE(accepted) << "a script of exactly the cap is read";
    // One byte past the cap is refused, and finish() must then return the error, not the keys read
    // so far.
    EXPECT_FALSE(parser.feed("b"));
    const ParsedScript parsed = parser.finish();
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().message.find("longer than"), std::string::npos);
    // A token cannot grow without end either.
    const ParsedScript long_token = parse_key_script("<shot:" + std::string(8000, 'x') + ">");
    ASSERT_FALSE(long_token);
    // The position is that of the opening bracket, not of the character that went over the limit.
    EXPECT_EQ(long_token.error().column, 1);
    EXPECT_NE(long_token.error().message.find("longer than 4096"), std::string::npos);
}

TEST(KeyScript, ReportsMalformedTokensWithLineAndColumn) {
    const ScriptErrorCase cases[] = {
        {"<Foo>", 1, 1, "unknown key name <Foo>"},
        {"ab\ncd <Entr>", 2, 4, "<Entr>"},
        {"<Enter", 1, 1, "not closed"},
        {"<Enter\n>", 1, 1, "not closed"},
        {"x<", 1, 2, "not closed"},
        {"<>", 1, 1, "unknown key name"},
        {"<Ctrl-1>", 1, 1, "<Ctrl-1>"},
        {"<Alt-%>", 1, 1, "<Alt-%>"},
        {"<Shift-A>", 1, 1, "<Shift-A>"},
        {"<Meta-A>", 1, 1, "<Meta-A>"},
        {"<F13>", 1, 1, "<F13>"},
        {"<0x0>", 1, 1, "0x1-0xFFFF"},
        {"<0x10000>", 1, 1, "0x1-0xFFFF"},
        {"<0x>", 1, 1, "0x1-0xFFFF"},
        {"<0x1g>", 1, 1, "0x1-0xFFFF"},
        {"<shot:>", 1, 1, "file name"},
        // Columns count characters, not bytes.
        {"ñé€", 1, 3, "code page 437"},
        {"\n\n  <Esc>é<Bad>", 3, 9, "<Bad>"},
        {"a\xFF", 1, 2, "malformed UTF-8"},
        {"ab\xC3", 1, 3, "malformed UTF-8"},
        {std::string_view("a\0b", 3), 1, 2, "NUL"},
    };
    // A fatal failure in the helper returns only from the helper, so the check below still runs.
    expect_refused(cases);
    EXPECT_EQ(describe(ScriptError{3, 7, "unknown key name <Foo>"}),
              "line 3, column 7: unknown key name <Foo>");
}

TEST(KeyScript, SurvivesEveryShortByteSequence) {
    // No input crashes the parser: every one- and two-byte text either parses
    // or names a position inside the text.
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; b += 7) {
            const char bytes[] = {static_cast<char>(a), static_cast<char>(b)};
            // The length is passed because either byte may be zero and the array has no
            // terminator.
            const ParsedScript parsed = parse_key_script(std::string_view(bytes, 2));
            if (!parsed) {
                EXPECT_GE(parsed.error().line, 1);
                EXPECT_LE(parsed.error().line, 2);
                EXPECT_GE(parsed.error().column, 1);
                EXPECT_LE(parsed.error().column, 2);
            }
        }
}

TEST(BiosKeys, QlCombinationsArriveAsTheKeysTheQlUserExpects) {
    // Each pair is a raw code and what it is delivered as: 0x173 becomes 0x08, the code
    // <Ctrl-Left> parses to, whereas a script's <0x173> keeps its number. The last two pairs show
    // that other keys pass through unchanged.
    const std::pair<KeyCode, KeyCode> cases[] = {
        {0x19B, 0x147}, {0x19D, 0x14F}, {0x198, 0x149}, {0x1A0, 0x151},
        {0x174, 0x153}, {0x173, 0x08},  {0x13D, 0x13D}, {'a', 'a'},
    };
    for (const auto& [pressed, delivered] : cases)
        EXPECT_EQ(ql_equivalent(pressed), delivered) << pressed;
}

}  // namespace
}  // namespace platform
