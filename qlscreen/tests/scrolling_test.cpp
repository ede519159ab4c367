// Scrolling, which no reference screen shows, checked against the QL's rule
// as its console driver applies it: a newline whose next line would pass the
// bottom of the window scrolls the window up by one cell height instead and
// leaves the cursor on the bottom line, and the newline is only carried out
// when the next character comes. So a text shows as its screen lines (each
// text line cut into lines of as many whole cells as fit, the newline that
// ends the text starting none), of which the window keeps the last ones that
// fit, at y = 0, h, 2h, ...; the rows below them stay paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "qlscreen/ql_screen.h"
#include "qlscreen/tests/support/reference_files.h"
#include "qlscreen/tests/support/scene_compare.h"

namespace {

using qlscreen::CharSize;
using qlscreen::QlColour;
using qlscreen::QlScreen;
using qlscreen::ScreenMode;

std::vector<std::uint8_t> codes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The text's screen lines by the rule above.
std::vector<std::string> screen_lines(const std::string& text, int cells_per_line) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end == text.size() && start == end && start > 0) break;  // the text ended a line
        const std::string line = text.substr(start, end - start);
        std::size_t at = 0;
        do {
            lines.push_back(line.substr(at, static_cast<std::size_t>(cells_per_line)));
            at += static_cast<std::size_t>(cells_per_line);
        } while (at < line.size());
        start = end + 1;
    }
    return lines;
}

struct ScrollCase {
    const char* name;
    ScreenMode mode;
    CharSize size;
    QlColour paper;
    std::string text;
};

std::string numbered_lines(int count, int length_step) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(i) +
                std::string(static_cast<std::size_t>(i * length_step % 70), '*') + "\n";
    return text;
}

std::vector<ScrollCase> scroll_cases() {
    return {
        {"forty_lines_mode4", ScreenMode::mode4, {0, 0}, QlColour::black, numbered_lines(40, 7)},
        {"thirty_tall_lines_mode8_blue",
         ScreenMode::mode8,
         {0, 1},
         QlColour::blue,
         numbered_lines(30, 3)},
        {"lines_that_wrap_and_fill",
         ScreenMode::mode4,
         {0, 0},
         QlColour::red,
         numbered_lines(10, 1) + std::string(85, '=') + "\n" + std::string(200, 'w') + "\n\n" +
             numbered_lines(14, 5) + std::string(85 * 3 + 2, 'x')},
        {"exactly_full_no_scroll_yet",
         ScreenMode::mode4,
         {2, 1},
         QlColour::green,
         numbered_lines(12, 2)},
        {"one_more_character_scrolls",
         ScreenMode::mode4,
         {2, 1},
         QlColour::green,
         numbered_lines(12, 2) + "X"},
        {"wide_cells_mode8",
         ScreenMode::mode8,
         {3, 0},
         QlColour::magenta,
         std::string(32 * 40 + 5, 'M')},
    };
}

class Scrolling : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(Scrolling, WindowKeepsTheLastLinesThatFit) {
    const ScrollCase& c = GetParam();
    const auto font = qlscreen_tests::reference_font("FULL.qls");
    const auto fresh = [&] {
        QlScreen screen(c.mode);
        screen.set_paper(c.paper);
        screen.clear();
        screen.use_fonts(font, font);
        EXPECT_TRUE(screen.set_char_size(c.size));
        return screen;
    };
    QlScreen printed = fresh();
    printed.print(codes(c.text));

    QlScreen expected = fresh();
    const int height = expected.cell_height();
    const int fitting = qlscreen::screen_height / height;
    auto lines = screen_lines(c.text, qlscreen::screen_width / expected.cell_width());
    if (static_cast<int>(lines.size()) > fitting) lines.erase(lines.begin(), lines.end() - fitting);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(expected.set_cursor({.row = static_cast<int>(i) * height, .col = 0}));
        expected.print(codes(lines[i]));
    }
    EXPECT_TRUE(qlscreen_tests::same_dump(expected.memory(), printed.memory()));
    EXPECT_EQ(printed.cursor().row, static_cast<int>(lines.size() - 1) * height);
}

INSTANTIATE_TEST_SUITE_P(Texts, Scrolling, ::testing::ValuesIn(scroll_cases()),
                         [](const auto& test) { return std::string(test.param.name); });

// A taller cell on the bottom line scrolls the window up until the cell
// fits, by the rows it would pass the bottom.
TEST(Scrolling, TallerCellOnTheBottomLineScrollsByTheExcess) {
    const auto font = qlscreen_tests::reference_font("FULL.qls");
    QlScreen screen(ScreenMode::mode4);
    screen.use_fonts(font, font);
    screen.print(codes("top line\n"));
    ASSERT_TRUE(screen.set_cursor({.row = 240, .col = 0}));
    screen.print(codes("bottom"));
    const qlscreen::ScreenMemory before = screen.memory();

    ASSERT_TRUE(screen.set_char_size({1, 1}));
    EXPECT_EQ(screen.cursor(), (base::PixelPoint{.row = 236, .col = 36}));
    const auto& after = screen.memory();
    const std::size_t shift = 4 * qlscreen::screen_row_bytes;
    EXPECT_TRUE(std::equal(before.begin() + shift, before.end(), after.begin()));
    EXPECT_TRUE(std::all_of(after.end() - shift, after.end(), [](auto b) { return b == 0; }));
}

// A long print is drawn only from where its last screenful begins; the
// screen, the cursor and a pending newline must come out as when every
// code is drawn one by one. Random texts, sizes and colours, after a first
// print that leaves the screen written and a newline pending, possibly for
// a line of another height.
TEST(Scrolling, ALongPrintEndsAsEveryCodeDrawnOneByOne) {
    const auto font = qlscreen_tests::reference_font("FULL.qls");
    std::mt19937 random(20261225);
    const auto below = [&](int bound) {
        return static_cast<int>(random() % static_cast<unsigned>(bound));
    };
    const auto text = [&](int length) {
        const int line_feeds_in = 2 + below(200);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
        for (auto& byte : bytes)
            byte = below(line_feeds_in) == 0 ? 10 : static_cast<std::uint8_t>(below(256));
        return bytes;
    };
    for (int round = 0; round < 40; ++round) {
        QlScreen fast(below(2) == 0 ? ScreenMode::mode4 : ScreenMode::mode8);
        fast.set_paper(static_cast<QlColour>(below(8)));
        fast.set_ink(static_cast<QlColour>(below(8)));
        fast.clear();
        fast.set_strip(static_cast<QlColour>(below(8)));
        fast.use_fonts(font, font);
        ASSERT_TRUE(fast.set_char_size({below(4), below(2)}));
        fast.print(text(below(3000)));
        ASSERT_TRUE(fast.set_char_size({below(4), below(2)}));
        QlScreen slow = fast;
        const auto codes = text(below(4) == 0 ? below(100) : below(20000));
        fast.print(codes);
        for (const std::uint8_t code : codes) slow.print_code(code);
        // One more code shows that a pending newline came out the same.
        fast.print_code('x');
        slow.print_code('x');
        ASSERT_TRUE(qlscreen_tests::same_dump(slow.memory(), fast.memory())) << round;
        ASSERT_EQ(fast.cursor(), slow.cursor()) << round;
    }
}

// The cost of a long print is one pass over its codes and one screen's
// drawing, not a scroll of the whole screen for every line.
TEST(Scrolling, AFourMegabyteTextIsPrintedInUnderASecond) {
    const auto font = qlscreen_tests::reference_font("FULL.qls");
    QlScreen screen(ScreenMode::mode8);
    screen.use_fonts(font, font);
    ASSERT_TRUE(screen.set_char_size({3, 1}));
    std::vector<std::uint8_t> codes(4u << 20, 'M');
    for (std::size_t i = 40; i < codes.size(); i += 41) codes[i] = 10;
    const auto start = std::chrono::steady_clock::now();
    screen.print(codes);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
