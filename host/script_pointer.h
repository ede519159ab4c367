// The mouse in a key script: `<click:X,Y>` is a left click at a pixel of the
// 640 x 480 screen, `<drag:X1,Y1,X2,Y2>` a press at the first pixel, motion
// with the button held through every pixel of the straight line to the
// second and a release there, and `<wheel:N>` N notches of the wheel
// (negative: towards the user, down). Names are matched without regard to
// case; blanks are not allowed inside the token.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "host/key_script.h"

namespace platform {

// The most notches one <wheel:N> may turn either way.
inline constexpr int max_script_notches = 100;

// Reads a token's text between < and >. Nothing when it is no mouse token;
// a token, or the problem with a malformed one, when it is.
struct PointerTokenBody {
    std::optional<ScriptToken> token;
    MouseToken numbers;
    std::string problem;
};
std::optional<PointerTokenBody> parse_pointer_token(std::string_view body);

// The pointer actions a mouse token stands for, in order.
std::vector<PointerAction> pointer_actions_of(ScriptToken::Kind kind, const MouseToken& token);

}  // namespace platform
