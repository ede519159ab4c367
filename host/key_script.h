// The key script: the keys of a headless run (or the keys typed before the
// keyboard's in the window), written as UTF-8 text. `<Name>` is one named
// key, `<Ctrl-X>` / `<Alt-Left>` / `<Shift-F1>` a combination, `<0x13D>` any
// KeyCode, `<CapsLock>` toggles the lock without typing, `<shot:FILE.png>`
// asks for a screenshot, `<click:X,Y>`, `<drag:X1,Y1,X2,Y2>` and `<wheel:N>`
// are the mouse (see script_pointer.h), `<drop:FILE>` drops the file on the
// window; any other character is typed as itself in code
// page 437. Blanks and line ends between keys are ignored, and a line whose
// first character is `#` is a comment. A `<` always opens a token, so a
// literal `<` is written `<0x3C>`.
//
// A script is read as a stream: the parser takes the text in pieces of any
// size and keeps only the tokens, four bytes each, so that memory follows
// the number of keys and not the size of the text. A script larger than
// max_key_script_bytes is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "host/host.h"

namespace platform {

// The largest key script read: some sixteen million keys, far beyond any
// session, and small enough that its tokens stay a few tens of megabytes.
inline constexpr std::size_t max_key_script_bytes = std::size_t{16} << 20;
// The longest text between < and >: a screenshot's file name fits a path.
inline constexpr std::size_t max_token_bytes = 4096;

struct ScriptToken {
    enum class Kind : std::uint8_t { key, caps_lock, screenshot, click, drag, wheel, drop };
    Kind kind = Kind::key;
    KeyCode key = 0;  // for Kind::key
    bool operator==(const ScriptToken&) const = default;
};

inline constexpr bool is_mouse_token(ScriptToken::Kind kind) {
    return kind == ScriptToken::Kind::click || kind == ScriptToken::Kind::drag ||
           kind == ScriptToken::Kind::wheel;
}

// The numbers of a mouse token, in screen pixels: <click:X,Y> is at (x, y),
// <drag:X1,Y1,X2,Y2> goes from (x, y) to (x2, y2), <wheel:N> turns `notches`.
struct MouseToken {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t x2 = 0;
    std::int16_t y2 = 0;
    std::int16_t notches = 0;  // positive up, negative down
    bool operator==(const MouseToken&) const = default;
};

// A parsed script: its tokens in order, the file names of its screenshot
// tokens (UTF-8, as written) in the order of those tokens, the numbers of
// its mouse tokens in the order of those, and the file names of its drop
// tokens in theirs.
struct KeyScript {
    std::vector<ScriptToken> tokens;
    std::vector<std::string> screenshot_paths;
    std::vector<MouseToken> mouse_tokens;
    std::vector<std::string> drop_paths;
};

// Where a script is malformed: line and column count from 1, columns in
// characters; the position is that of the token's first character.
struct ScriptError {
    int line = 0;
    int column = 0;
    std::string message;
};

// The script, or where it is malformed (a malformed script holds nothing).
using ParsedScript = base::Result<KeyScript, ScriptError>;

// Parses a script handed over in pieces; no piece boundary changes the result.
class KeyScriptParser {
public:
    // Takes the next piece of the text; false once the script is malformed
    // (or longer than max_key_script_bytes), after which pieces are ignored.
    bool feed(std::string_view bytes);
    // Ends the text (an unfinished token or character is an error) and
    // returns the script or its first error.
    ParsedScript finish();

private:
    bool take_byte(char byte);
    bool take_token();
    bool take_character();
    bool fail(int line, int column, std::string message);
    void new_line();

    KeyScript script_;
    std::optional<ScriptError> error_;
    std::size_t bytes_seen_ = 0;  // bytes handed to feed
    std::size_t offset_ = 0;      // bytes taken so far
    int line_ = 1;
    int column_ = 1;
    bool at_line_start_ = true;
    bool in_comment_ = false;
    bool in_token_ = false;
    std::string pending_;               // the token's text after '<', or a character's first bytes
    std::size_t character_length_ = 0;  // bytes of the UTF-8 character being read; 0: none
    std::size_t pending_offset_ = 0;    // where the pending token or character began
    int pending_line_ = 0;
    int pending_column_ = 0;
};

// The whole script in one piece.
ParsedScript parse_key_script(std::string_view utf8_text);

// "line 3, column 7: unknown key name <Foo>"
std::string describe(const ScriptError& error);

}  // namespace platform
