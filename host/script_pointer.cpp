/*
 * Turns the text of a mouse token into checked numbers, and those numbers into the pointer actions
 * they stand for. Parsing has three outcomes: no value for text that is no mouse token, a body
 * with a token, or a body with only a message. Limits are tested during parsing, before the
 * numbers are narrowed to 16 bits; the later expansion does not test them again.
 */
#include "host/script_pointer.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>

#include "text/ascii_case.h"

namespace platform {
namespace {

// Splits "a,b,c" into exactly `count` whole numbers; false when the text is
// anything else (blanks, signs where none belong, too many or too few).
template <std::size_t count>
bool parse_numbers(std::string_view text, bool signed_allowed, std::array<int, count>& numbers) {
    for (std::size_t i = 0; i < count; ++i) {
        // The last field takes all the remaining text, so a surplus comma ends up inside it: for
        // two numbers "1,2,3" leaves "2,3", where from_chars stops early and the end test below
        // refuses it.
        const std::size_t comma = i + 1 < count ? text.find(',') : text.size();
        if (comma == std::string_view::npos) return false;
        const std::string_view field = text.substr(0, comma);
        const bool negative = signed_allowed && field.starts_with('-');
        const std::string_view digits = negative ? field.substr(1) : field;
        // Six digits cannot overflow an int. The first character must be a digit because
        // from_chars accepts a minus itself: "--1" loses one sign above and would otherwise be
        // read as -1.
        if (digits.empty() || digits.size() > 6 ||
            !std::isdigit(static_cast<unsigned char>(digits[0])))
            return false;
        int value = 0;
        const auto [end, status] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (status != std::errc{} || end != digits.data() + digits.size()) return false;
        numbers[i] = negative ? -value : value;
        // After "1," nothing is left, so the next round finds an empty field and refuses it.
        text = comma < text.size() ? text.substr(comma + 1) : std::string_view{};
    }
    return true;
}

bool on_screen(int x, int y) {
    return x >= 0 && x < surface_width && y >= 0 && y < surface_height;
}

// The token stays empty but the returned optional will hold a value, which is how a malformed
// mouse token differs from text of another sort.
PointerTokenBody problem(std::string message) {
    return {std::nullopt, {}, std::move(message)};
}

const std::string screen_range =
    "x 0-" + std::to_string(surface_width - 1) + " and y 0-" + std::to_string(surface_height - 1);

}  // namespace

std::optional<PointerTokenBody> parse_pointer_token(std::string_view body) {
    const std::string quoted = "<" + std::string(body) + ">";
    if (starts_with_ignoring_ascii_case(body, "click:")) {
        std::array<int, 2> at{};
        // The 6 is the length of "click:". The array is complete only when parse_numbers succeeds,
        // so that call has to come before on_screen.
        if (!parse_numbers(body.substr(6), false, at) || !on_screen(at[0], at[1]))
            return problem(quoted + " needs a screen pixel X,Y (" + screen_range + ")");
        MouseToken numbers;
        numbers.x = static_cast<std::int16_t>(at[0]);
        numbers.y = static_cast<std::int16_t>(at[1]);
        return PointerTokenBody{ScriptToken{ScriptToken::Kind::click, 0}, numbers, {}};
    }
    if (starts_with_ignoring_ascii_case(body, "drag:")) {
        std::array<int, 4> ends{};
        if (!parse_numbers(body.substr(5), false, ends) || !on_screen(ends[0], ends[1]) ||
            !on_screen(ends[2], ends[3]))
            return problem(quoted + " needs two screen pixels X1,Y1,X2,Y2 (" + screen_range + ")");
        MouseToken numbers;
        numbers.x = static_cast<std::int16_t>(ends[0]);
        numbers.y = static_cast<std::int16_t>(ends[1]);
        numbers.x2 = static_cast<std::int16_t>(ends[2]);
        numbers.y2 = static_cast<std::int16_t>(ends[3]);
        return PointerTokenBody{ScriptToken{ScriptToken::Kind::drag, 0}, numbers, {}};
    }
    if (starts_with_ignoring_ascii_case(body, "wheel:")) {
        std::array<int, 1> notches{};
        // With a count of one no comma is looked for, and the whole rest must be the number. Zero
        // is refused, and the limit applies to the size of the number, so -100 and 100 both pass.
        if (!parse_numbers(body.substr(6), true, notches) || notches[0] == 0 ||
            std::abs(notches[0]) > max_script_notches)
            return problem(quoted + " needs a number of notches N from -" +
                           std::to_string(max_script_notches) + " to " +
                           std::to_string(max_script_notches) + ", not 0");
        MouseToken numbers;
        numbers.notches = static_cast<std::int16_t>(notches[0]);
        return PointerTokenBody{ScriptToken{ScriptToken::Kind::wheel, 0}, numbers, {}};
    }
    // The colon is part of each name, so "clicks:1,2" matches none and ends here.
    return std::nullopt;
}

std::vector<PointerAction> pointer_actions_of(ScriptToken::Kind kind, const MouseToken& token) {
    using Kind = PointerAction::Kind;
    std::vector<PointerAction> actions;
    switch (kind) {
        case ScriptToken::Kind::click:
            actions.push_back({Kind::press, token.x, token.y, 0, {}});
            actions.push_back({Kind::release, token.x, token.y, 0, {}});
            break;
        case ScriptToken::Kind::drag: {
            actions.push_back({Kind::press, token.x, token.y, 0, {}});
            // Every pixel of the line (Bresenham), so that no cell it
            // crosses is skipped whatever the cells' size.
            const int dx = std::abs(token.x2 - token.x);
            // dy is kept negative so that one error term serves both axes. From 0,0 to 2,1: dx 2,
            // dy -1, error 1. The first turn doubles it to 2 and steps both axes to 1,1, leaving
            // error 2; the second doubles that to 4 and steps only x, reaching 2,1.
            const int dy = -std::abs(token.y2 - token.y);
            const int step_x = token.x < token.x2 ? 1 : -1;
            const int step_y = token.y < token.y2 ? 1 : -1;
            int error = dx + dy;
            int x = token.x;
            int y = token.y;
            // A drag whose ends coincide skips the loop and leaves just the press and the release.
            while (x != token.x2 || y != token.y2) {
                // Both tests must use the value from before either step; that lets x and y move in
                // the same turn on a diagonal.
                const int doubled = 2 * error;
                if (doubled >= dy) {
                    error += dy;
                    x += step_x;
                }
                if (doubled <= dx) {
                    error += dx;
                    y += step_y;
                }
                actions.push_back({Kind::motion, x, y, 0, {}});
            }
            // The last motion has already reached this pixel, so the release adds no movement.
            actions.push_back({Kind::release, token.x2, token.y2, 0, {}});
            break;
        }
        case ScriptToken::Kind::wheel:
            actions.push_back({Kind::wheel, 0, 0, token.notches, {}});
            break;
        default:
            break;
    }
    return actions;
}

}  // namespace platform
