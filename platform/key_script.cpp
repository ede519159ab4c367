/*
 * Turns the text of a key script into a list of tokens, or into one error with its place.
 * parse_key_script walks the text once, keeping the byte position apart from the line and column
 * that a message names, and hands the text between < and > to parse_body. That tries the forms of
 * a token in turn and gives back a token or a problem, to which parse_key_script adds the
 * position. The first problem ends the parse and drops the tokens read so far.
 */
#include "platform/key_script.h"

#include <cctype>
#include <charconv>
#include <cstdint>

#include "platform/bios_keys.h"
#include "platform/cp437.h"
#include "platform/script_pointer.h"

namespace platform {
namespace {

// Only the text is folded to lower case, so the prefix must be given in lower case: "shot:"
// matches Shot:, but a prefix "Shot:" would match nothing.
bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Each call of decode_utf8 moves pos past one character, so a two-byte é in a file name counts as
// 1, as the columns need.
std::size_t count_characters(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < utf8.size(); ++count) decode_utf8(utf8, pos);
    return count;
}

// A token's text between < and >: a key, a Caps Lock toggle, a screenshot,
// or the message saying what is wrong with it.
struct TokenBody {
    std::optional<ScriptToken> token;
    std::string problem;
};

TokenBody key_token(std::optional<KeyCode> key, std::string_view body) {
    if (!key) return {std::nullopt, "unknown key name <" + std::string(body) + ">"};
    return {ScriptToken{ScriptToken::Kind::key, *key, {}}, {}};
}

TokenBody parse_hex_code(std::string_view body) {
    const std::string_view digits = body.substr(2);
    unsigned value = 0;
    const auto [end, status] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // from_chars stops at the first character that is no hex digit, so its end is compared too:
    // 13D gives 0x13D, while 1G stops after the 1 and is refused. The range is checked before the
    // cast to KeyCode.
    if (digits.empty() || status != std::errc{} || end != digits.data() + digits.size() ||
        value == 0 || value > 0xFFFF)
        return {std::nullopt, "key code <" + std::string(body) + "> is not a number 0x1-0xFFFF"};
    return {ScriptToken{ScriptToken::Kind::key, static_cast<KeyCode>(value), {}}, {}};
}

TokenBody parse_body(std::string_view body) {
    if (auto pointer = parse_pointer_token(body)) return {pointer->token, pointer->problem};
    if (starts_with_nocase(body, "shot:")) {
        const std::string_view path = body.substr(5);
        if (path.empty()) return {std::nullopt, "<shot:> needs a file name"};
        return {ScriptToken{ScriptToken::Kind::screenshot, 0, std::string(path)}, {}};
    }
    // The length is compared as well, so that a longer word such as <CapsLocks> goes on to the key
    // names below.
    if (starts_with_nocase(body, "capslock") && body.size() == 8)
        return {ScriptToken{ScriptToken::Kind::caps_lock, 0, {}}, {}};
    if (starts_with_nocase(body, "0x")) return parse_hex_code(body);

    Modifier modifier = Modifier::none;
    std::string_view rest = body;
    if (starts_with_nocase(body, "shift-")) {
        modifier = Modifier::shift;
        rest = body.substr(6);
    } else if (starts_with_nocase(body, "ctrl-")) {
        modifier = Modifier::ctrl;
        rest = body.substr(5);
    } else if (starts_with_nocase(body, "alt-")) {
        modifier = Modifier::alt;
        rest = body.substr(4);
    }
    // A single character is taken as a letter or digit only after a modifier: <Ctrl-A> comes here
    // with A, while <A> is looked up as a key name.
    if (rest.size() == 1 && modifier != Modifier::none) {
        const char ch = rest[0];
        if (std::isdigit(static_cast<unsigned char>(ch)))
            return key_token(digit_key_code(ch, modifier), body);
        return key_token(letter_key_code(ch, modifier), body);
    }
    const auto named = named_key_from_name(rest);
    if (!named) return key_token(std::nullopt, body);
    // A named combination is the key pressed on the keyboard, so the QL's
    // combinations arrive as the window delivers them (Alt-Left as Home);
    // <0x19B> still gives the raw code.
    auto code = named_key_code(*named, modifier);
    if (code) code = ql_equivalent(*code);
    return key_token(code, body);
}

ParsedScript failure(int line, int column, std::string message) {
    return ParsedScript{{}, ScriptError{line, column, std::move(message)}};
}

}  // namespace

ParsedScript parse_key_script(std::string_view text) {
    ParsedScript result;
    int line = 1;
    int column = 1;
    // Editors on Windows start UTF-8 files with a byte-order mark; it is no key.
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    std::size_t pos = text.starts_with(byte_order_mark) ? byte_order_mark.size() : 0;
    bool at_line_start = true;
    while (pos < text.size()) {
        const char c = text[pos];
        // A blank before the # has already cleared at_line_start, so there the # is a key. The
        // skip stops on the line end and leaves it to the next branch, which counts the line.
        if (at_line_start && c == '#') {
            while (pos < text.size() && text[pos] != '\n') ++pos;
            continue;
        }
        at_line_start = false;
        if (c == '\n') {
            ++line;
            column = 1;
            ++pos;
            at_line_start = true;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++pos;
            ++column;
            continue;
        }
        if (c == '<') {
            // Whichever comes first decides: a line end before the > means an unclosed token, and
            // a file name cannot contain >.
            const std::size_t close = text.find_first_of(">\n", pos + 1);
            if (close == std::string_view::npos || text[close] != '>')
                return failure(line, column,
                               "a token opened with < is not closed with > on its line");
            const TokenBody body = parse_body(text.substr(pos + 1, close - pos - 1));
            if (!body.token) return failure(line, column, body.problem);
            result.tokens.push_back(*body.token);
            // Columns count characters, not bytes: <F3> at column 2 puts the next key at column 6.
            column += static_cast<int>(count_characters(text.substr(pos, close + 1 - pos)));
            pos = close + 1;
            continue;
        }
        const std::size_t start = pos;
        const char32_t code = decode_utf8(text, pos);
        // U+FFFD stands for bad bytes here, but a script may also hold that character itself. The
        // bytes read tell the two apart, and the written one goes on to the code page lookup.
        const bool replacement_written = text.substr(start, pos - start) == "\xEF\xBF\xBD";
        if (code == 0xFFFD && !replacement_written) return failure(line, column, "malformed UTF-8");
        if (code == 0) return failure(line, column, "a NUL character is not a key");
        const auto byte = unicode_to_cp437(code);
        if (!byte) return failure(line, column, "the character is not in code page 437");
        result.tokens.push_back(ScriptToken{ScriptToken::Kind::key, *byte, {}});
        ++column;
    }
    return result;
}

std::string describe(const ScriptError& error) {
    return "line " + std::to_string(error.line) + ", column " + std::to_string(error.column) +
           ": " + error.message;
}

}  // namespace platform
