/*
 * Reads a key script one byte at a time and turns it into a list of tokens. take_byte is a state
 * machine: it is inside a comment, a token or a multi-byte character, or between them. A finished
 * token goes through take_token and parse_body, a finished character through take_character, and
 * both append to script_. The state is held in members, so a piece may end anywhere. The first
 * error stops the reading, and finish() moves the script out, so a parser serves one script.
 */
#include "host/key_script.h"

#include <charconv>
#include <cstdint>

#include "host/bios_keys.h"
#include "host/script_pointer.h"
#include "text/ascii_case.h"
#include "text/cp437.h"

namespace platform {
namespace {

// Relies on decode_utf8 to move pos forward; the loop has no other step.
std::size_t count_characters(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < utf8.size(); ++count) decode_utf8(utf8, pos);
    return count;
}

// A token's text between < and >: a key, a Caps Lock toggle, a screenshot,
// or the message saying what is wrong with it.
struct TokenBody {
    // Empty when the body is malformed; take_token reads problem in that case only.
    std::optional<ScriptToken> token;
    std::string problem;
    std::string path = {};  // a screenshot's file name
    MouseToken mouse = {};  // a mouse token's numbers
};

// Takes the whole body, modifier included, so that the message quotes the token as it was written.
TokenBody key_token(std::optional<KeyCode> key, std::string_view body) {
    if (!key) return {std::nullopt, "unknown key name <" + std::string(body) + ">"};
    return {ScriptToken{ScriptToken::Kind::key, *key}, {}};
}

// The body must start with "0x", which is cut off because from_chars does not accept a prefix.
// Requiring it to stop at the end refuses "0x13G", and its status catches overflow. 0 is refused
// because it means no key; 0xFFFF is allowed and is key_close_request.
TokenBody parse_hex_code(std::string_view body) {
    const std::string_view digits = body.substr(2);
    unsigned value = 0;
    const auto [end, status] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (digits.empty() || status != std::errc{} || end != digits.data() + digits.size() ||
        value == 0 || value > 0xFFFF)
        return {std::nullopt, "key code <" + std::string(body) + "> is not a number 0x1-0xFFFF"};
    return {ScriptToken{ScriptToken::Kind::key, static_cast<KeyCode>(value)}, {}};
}

TokenBody parse_body(std::string_view body) {
    if (auto mouse = parse_pointer_token(body))
        return {mouse->token, mouse->problem, {}, mouse->numbers};
    // The prefix is matched without regard to case, but the path keeps its spelling.
    if (starts_with_ignoring_ascii_case(body, "shot:")) {
        const std::string_view path = body.substr(5);
        if (path.empty()) return {std::nullopt, "<shot:> needs a file name"};
        return {ScriptToken{ScriptToken::Kind::screenshot, 0}, {}, std::string(path)};
    }
    if (starts_with_ignoring_ascii_case(body, "drop:")) {
        const std::string_view path = body.substr(5);
        if (path.empty()) return {std::nullopt, "<drop:> needs a file name"};
        return {ScriptToken{ScriptToken::Kind::drop, 0}, {}, std::string(path)};
    }
    // The length test makes this a whole match, so "capslockx" goes on to the key names.
    if (starts_with_ignoring_ascii_case(body, "capslock") && body.size() == 8)
        return {ScriptToken{ScriptToken::Kind::caps_lock, 0}, {}};
    if (starts_with_ignoring_ascii_case(body, "0x")) return parse_hex_code(body);

    // One modifier at most is taken off: "ctrl-alt-x" leaves "alt-x", which names no key and is
    // refused.
    Modifier modifier = Modifier::none;
    std::string_view rest = body;
    if (starts_with_ignoring_ascii_case(body, "shift-")) {
        modifier = Modifier::shift;
        rest = body.substr(6);
    } else if (starts_with_ignoring_ascii_case(body, "ctrl-")) {
        modifier = Modifier::ctrl;
        rest = body.substr(5);
    } else if (starts_with_ignoring_ascii_case(body, "alt-")) {
        modifier = Modifier::alt;
        rest = body.substr(4);
    }
    // A single character counts as a letter or digit only with a modifier; <a> goes to the key
    // names and fails there.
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

}  // namespace

// Keeps the first error, so later calls, such as those of finish(), cannot replace it. It returns
// false so that callers can report and stop in one statement.
bool KeyScriptParser::fail(int line, int column, std::string message) {
    if (!error_) error_ = ScriptError{line, column, std::move(message)};
    return false;
}

void KeyScriptParser::new_line() {
    ++line_;
    column_ = 1;
    at_line_start_ = true;
    in_comment_ = false;
}

bool KeyScriptParser::feed(std::string_view bytes) {
    if (error_) return false;
    // bytes_seen_ never exceeds the limit, so this subtraction cannot wrap, whereas adding the
    // sizes might. A piece that is too long is refused before any of its bytes is read.
    if (bytes.size() > max_key_script_bytes - bytes_seen_)
        return fail(line_, column_,
                    "the script is longer than " + std::to_string(max_key_script_bytes) + " bytes");
    bytes_seen_ += bytes.size();
    for (const char byte : bytes)
        if (!take_byte(byte)) return false;
    return true;
}

bool KeyScriptParser::take_byte(char c) {
    ++offset_;
    if (in_comment_) {
        if (c == '\n') new_line();
        return true;
    }
    if (in_token_) {
        if (c == '>') return take_token();
        // The closing > is tested first, so a token of exactly max_token_bytes is still accepted.
        if (c == '\n' || pending_.size() >= max_token_bytes)
            return fail(
                pending_line_, pending_column_,
                c == '\n' ? "a token opened with < is not closed with > on its line"
                          : "a token is longer than " + std::to_string(max_token_bytes) + " bytes");
        pending_ += c;
        return true;
    }
    // For a two-byte character the first byte set the length to 2; this one fills pending_ and
    // take_character runs.
    if (character_length_ > 0) {
        if (!is_utf8_continuation(static_cast<std::uint8_t>(c)))
            return fail(pending_line_, pending_column_, "malformed UTF-8");
        pending_ += c;
        return pending_.size() < character_length_ || take_character();
    }
    if (at_line_start_ && c == '#') {
        in_comment_ = true;
        return true;
    }
    if (c == '\n') {
        new_line();
        return true;
    }
    // Cleared before the blanks are handled, so a # after a leading blank is typed, not a comment.
    at_line_start_ = false;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++column_;
        return true;
    }
    pending_.assign(1, c);
    // offset_ already counts this byte, hence the 1 less; take_character needs offset 0 to
    // recognise a byte-order mark.
    pending_offset_ = offset_ - 1;
    pending_line_ = line_;
    pending_column_ = column_;
    if (c == '<') {
        pending_.clear();
        in_token_ = true;
        return true;
    }
    character_length_ = utf8_sequence_length(static_cast<std::uint8_t>(c));
    if (character_length_ == 0) return fail(line_, column_, "malformed UTF-8");
    return character_length_ > 1 || take_character();
}

bool KeyScriptParser::take_token() {
    in_token_ = false;
    const TokenBody body = parse_body(pending_);
    if (!body.token) return fail(pending_line_, pending_column_, body.problem);
    script_.tokens.push_back(*body.token);
    // Paths and mouse numbers go to side lists in token order, so the nth token of a kind finds
    // its data at the nth place.
    if (body.token->kind == ScriptToken::Kind::screenshot)
        script_.screenshot_paths.push_back(body.path);
    if (body.token->kind == ScriptToken::Kind::drop) script_.drop_paths.push_back(body.path);
    if (is_mouse_token(body.token->kind)) script_.mouse_tokens.push_back(body.mouse);
    // column_ stood still inside the token; the 2 are its brackets, so <Ctrl-X> advances it by 6 +
    // 2 = 8.
    column_ += static_cast<int>(count_characters(pending_)) + 2;
    at_line_start_ = false;
    return true;
}

bool KeyScriptParser::take_character() {
    const std::size_t length = character_length_;
    character_length_ = 0;
    std::size_t pos = 0;
    const auto decoded = next_utf8(pending_, pos);
    // The decoder must use up exactly the bytes that the first byte announced.
    if (!decoded || pos != length) return fail(pending_line_, pending_column_, "malformed UTF-8");
    const char32_t code = *decoded;
    // Editors on Windows start UTF-8 files with a byte-order mark; it is no key.
    if (code == 0xFEFF && pending_offset_ == 0) {
        at_line_start_ = true;  // a comment may follow it
        return true;
    }
    at_line_start_ = false;
    // A key of 0 would make InputEvent::is_key() false.
    if (code == 0) return fail(pending_line_, pending_column_, "a NUL character is not a key");
    const auto byte = unicode_to_cp437(code);
    if (!byte) return fail(pending_line_, pending_column_, "the character is not in code page 437");
    script_.tokens.push_back(ScriptToken{ScriptToken::Kind::key, *byte});
    ++column_;
    return true;
}

// A comment may end the text without a line end, so only an open token or character is an error.
ParsedScript KeyScriptParser::finish() {
    if (in_token_)
        fail(pending_line_, pending_column_,
             "a token opened with < is not closed with > on its line");
    if (character_length_ > 0) fail(pending_line_, pending_column_, "malformed UTF-8");
    if (error_) return *error_;
    return std::move(script_);
}

ParsedScript parse_key_script(std::string_view text) {
    KeyScriptParser parser;
    // The result of feed can be ignored because finish() returns the stored error.
    parser.feed(text);
    return parser.finish();
}

std::string describe(const ScriptError& error) {
    return "line " + std::to_string(error.line) + ", column " + std::to_string(error.column) +
           ": " + error.message;
}

}  // namespace platform
