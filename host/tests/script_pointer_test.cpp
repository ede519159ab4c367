// The mouse in key scripts: what the tokens parse to, what they are refused
// for, and the pointer actions the headless host delivers for them, in order
// among the keys.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host/key_script.h"
#include "host/script_keys.h"
#include "host/tests/script_error_cases.h"

namespace platform {
namespace {

using Kind = PointerAction::Kind;

struct ScriptOver : std::runtime_error {
    ScriptOver() : std::runtime_error("script over") {}
};

// Every event the script's keys deliver, as on the headless host (no
// keyboard after the script), until it runs out.
std::vector<InputEvent> delivered(const std::string& script) {
    ParsedScript parsed = parse_key_script(script);
    EXPECT_TRUE(parsed) << describe(parsed.error());
    ScriptKeys keys(
        std::move(*parsed), nullptr, [](const std::string&) {}, [] { throw ScriptOver(); });
    std::vector<InputEvent> events;
    try {
        for (;;) events.push_back(keys.wait_input());
    } catch (const ScriptOver&) {
    }
    return events;
}

InputEvent pointer(Kind kind, int x, int y) {
    return InputEvent{0, PointerAction{kind, x, y, 0, {}}};
}

TEST(ScriptPointer, ClickAndWheelArriveInOrderAmongTheKeys) {
    const std::vector<InputEvent> expected = {
        InputEvent{'a', {}},
        pointer(Kind::press, 0, 0),
        pointer(Kind::release, 0, 0),
        InputEvent{0, PointerAction{Kind::wheel, 0, 0, -3, {}}},
        pointer(Kind::press, 639, 479),
        pointer(Kind::release, 639, 479),
        InputEvent{0, PointerAction{Kind::wheel, 0, 0, 1, {}}},
        InputEvent{13, {}},
    };
    EXPECT_EQ(delivered("a<click:0,0><wheel:-3>\n<CLICK:639,479><Wheel:1><Enter>"), expected);
}

TEST(ScriptPointer, DragMovesThroughEveryPixelOfItsLine) {
    // Straight, diagonal and steep lines, either way: a press, one motion per
    // pixel step (never two pixels apart), a release at the far end.
    struct Line {
        int x1, y1, x2, y2;
        std::size_t steps;
    };
    for (const Line line : {Line{10, 20, 14, 20, 4}, Line{14, 20, 10, 20, 4}, Line{5, 5, 8, 8, 3},
                            Line{100, 300, 102, 290, 10}, Line{7, 7, 7, 7, 0}}) {
        const std::string script = "<drag:" + std::to_string(line.x1) + "," +
                                   std::to_string(line.y1) + "," + std::to_string(line.x2) + "," +
                                   std::to_string(line.y2) + ">";
        const std::vector<InputEvent> events = delivered(script);
        ASSERT_EQ(events.size(), line.steps + 2) << script;
        EXPECT_EQ(events.front(), pointer(Kind::press, line.x1, line.y1)) << script;
        EXPECT_EQ(events.back(), pointer(Kind::release, line.x2, line.y2)) << script;
        for (std::size_t i = 1; i + 1 < events.size(); ++i) {
            const PointerAction& from = events[i - 1].pointer;
            const PointerAction& to = events[i].pointer;
            EXPECT_EQ(to.kind, Kind::motion) << script;
            EXPECT_LE(std::abs(to.x - from.x), 1) << script;
            EXPECT_LE(std::abs(to.y - from.y), 1) << script;
        }
        if (line.steps > 0) {
            EXPECT_EQ(events[events.size() - 2].pointer.x, line.x2) << script;
            EXPECT_EQ(events[events.size() - 2].pointer.y, line.y2) << script;
        }
    }
}

TEST(ScriptPointer, MalformedMouseTokensAreRefusedWithLineAndColumn) {
    const ScriptErrorCase cases[] = {
        {"<click:>", 1, 1, "X,Y"},
        {"<click:640,0>", 1, 1, "x 0-639"},
        {"<click:0,480>", 1, 1, "y 0-479"},
        {"<click:-1,5>", 1, 1, "X,Y"},
        {"<click:1,2,3>", 1, 1, "X,Y"},
        {"<click:1, 2>", 1, 1, "X,Y"},
        {"<click:1,>", 1, 1, "X,Y"},
        {"<click:a,b>", 1, 1, "X,Y"},
        {"ab\n  <drag:1,2,3>", 2, 3, "X1,Y1,X2,Y2"},
        {"<drag:1,2,3,999>", 1, 1, "X1,Y1,X2,Y2"},
        {"<wheel:0>", 1, 1, "notches"},
        {"<wheel:>", 1, 1, "notches"},
        {"<wheel:+2>", 1, 1, "notches"},
        {"<wheel:101>", 1, 1, "notches"},
        {"<wheel:--1>", 1, 1, "notches"},
        {"<wheel:99999999999>", 1, 1, "notches"},
        {"x<clicks:1,2>", 1, 2, "unknown key name"},
    };
    expect_refused(cases);
}

}  // namespace
}  // namespace platform
