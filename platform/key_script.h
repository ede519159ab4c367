// The key script: the keys of a headless run (or the keys typed before the
// keyboard's in the window), written as UTF-8 text. `<Name>` is one named
// key, `<Ctrl-X>` / `<Alt-Left>` / `<Shift-F1>` a combination, `<0x13D>` any
// KeyCode, `<CapsLock>` toggles the lock without typing, `<shot:FILE.png>`
// asks for a screenshot, `<click:X,Y>`, `<drag:X1,Y1,X2,Y2>` and `<wheel:N>`
// are the mouse (see script_pointer.h); any other character is typed as itself in code
// page 437. Blanks and line ends between keys are ignored, and a line whose
// first character is `#` is a comment. A `<` always opens a token, so a
// literal `<` is written `<0x3C>`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace platform {

struct ScriptToken {
    enum class Kind { key, caps_lock, screenshot, click, drag, wheel };
    Kind kind = Kind::key;
    KeyCode key = 0;   // for Kind::key
    std::string path;  // for Kind::screenshot: the file name as written (UTF-8)
    // For Kind::click (x, y) and Kind::drag (x, y to x2, y2): screen pixels.
    int x = 0;
    int y = 0;
    int x2 = 0;
    int y2 = 0;
    int notches = 0;  // for Kind::wheel: positive up, negative down
    bool operator==(const ScriptToken&) const = default;
};

// Where a script is malformed: line and column count from 1, columns in
// characters; the position is that of the token's first character.
struct ScriptError {
    int line = 0;
    int column = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<ScriptToken> tokens;
    std::optional<ScriptError> error;  // set: the script is malformed and `tokens` is empty
};

ParsedScript parse_key_script(std::string_view utf8_text);

// "line 3, column 7: unknown key name <Foo>"
std::string describe(const ScriptError& error);

}  // namespace platform
