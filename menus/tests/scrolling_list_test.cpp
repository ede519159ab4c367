#include "menus/scrolling_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/display.h"
#include "list_test_support.h"
#include "testing/screen_reader.h"

namespace {

using menus_test::run_until_keys_end;
using testing_support::HeadlessSession;
using testing_support::read_cell;
using testing_support::read_text;

// The file chooser's size: 20 names in rows 12-20 (9 rows), columns 10-29.
constexpr int first_row = 12;
constexpr int last_row = 20;
constexpr int first_col = 10;
constexpr int width = 20;
constexpr std::int32_t item_count = 20;

std::string name_of(std::int32_t item) {
    char text[16];
    std::snprintf(text, sizeof text, "FUENTE%02d.QLS", static_cast<int>(item));
    return text;
}

console::NameList twenty_names() {
    console::NameList names;
    for (std::int32_t i = 1; i <= item_count; ++i) console::name_list_append(names, name_of(i));
    return names;
}

// What one row of the area shows: "^" or "v" for a marker row, else the item
// text, with "*" before a highlighted item.
std::string shown_row(int row) {
    const auto first = read_cell(row, first_col);
    const std::string cells = read_text(row, first_col, width);
    if (cells == std::string(width, static_cast<char>(menus::marker_up))) return "^";
    if (cells == std::string(width, static_cast<char>(menus::marker_down))) return "v";
    std::string text = cells.substr(0, cells.find_last_not_of(' ') + 1);
    return first.background == 7 ? "*" + text : text;
}

std::vector<std::string> shown_rows() {
    std::vector<std::string> rows;
    for (int row = first_row; row <= last_row; ++row) rows.push_back(shown_row(row));
    return rows;
}

// The rows a window (first, last) with `current` highlighted must show.
std::vector<std::string> expected_rows(std::int32_t first, std::int32_t last,
                                       std::int32_t current) {
    std::vector<std::string> rows;
    for (std::int32_t i = first; i <= last; ++i) {
        if (i == first && first != 1)
            rows.push_back("^");
        else if (i == last && last != item_count)
            rows.push_back("v");
        else
            rows.push_back((i == current ? "*" : "") + name_of(i));
    }
    return rows;
}

struct ScrollCase {
    std::int32_t start;
    std::string keys;
    std::int32_t current;
    std::int32_t first;
    std::int32_t last;
    int rejections;
};

TEST(ScrollingList, WindowAndMarkersAfterEachKeySequence) {
    const std::vector<ScrollCase> cases = {
        {1, "", 1, 1, 9, 0},
        {1, "<Down><Down><Down><Down>", 5, 1, 9, 0},
        {1, "<Down><Down><Down><Down><Down>", 6, 2, 10, 0},
        {1, "<Down><Down><Down><Down><Down><Up>", 5, 1, 9, 0},
        {1, "<PgDn>", 8, 4, 12, 0},
        {3, "<PgUp>", 1, 1, 9, 0},
        {18, "<PgDn>", 20, 12, 20, 0},
        {20, "<Up><Up><Up><Up>", 16, 12, 20, 0},
        {20, "<Up><Up><Up><Up><Up>", 15, 11, 19, 0},
        {15, "<Down>", 16, 12, 20, 0},
        {6, "<Up>", 5, 1, 9, 0},
        {10, "<PgDn><PgDn>", 20, 12, 20, 0},
        {10, "<PgUp><PgUp>", 1, 1, 9, 0},
        {1, "<Up><PgUp>", 1, 1, 9, 2},
        {20, "<Down><PgDn>", 20, 12, 20, 2},
        {1, "a<Left><Home>", 1, 1, 9, 3},
    };
    const console::NameList names = twenty_names();
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " keys " << c.keys);
        HeadlessSession session(c.keys, true);
        const auto list = menus::option_list_create(
            menus::ListKind::column, {first_row, first_col, last_row, first_col + width - 1},
            names);
        EXPECT_FALSE(run_until_keys_end(
            [&] { return menus::run_scrolling_list(list, c.start, "Elige uno de los ficheros"); }));
        EXPECT_EQ(shown_rows(), expected_rows(c.first, c.last, c.current));
        EXPECT_EQ(session.rejection_tones(), c.rejections);
        EXPECT_EQ(read_cell(first_row, first_col + width - 1).background, 0);
    }
}

TEST(ScrollingList, MarkersUseTheMarkerInk) {
    HeadlessSession session("<PgDn>");
    const console::NameList names = twenty_names();
    const auto list = menus::option_list_create(
        menus::ListKind::column, {first_row, first_col, last_row, first_col + width - 1}, names);
    EXPECT_FALSE(run_until_keys_end([&] { return menus::run_scrolling_list(list, 1, "Elige"); }));
    EXPECT_EQ(read_cell(first_row, first_col), (testing_support::Cell{24, 4, 0, false, true}));
    EXPECT_EQ(read_cell(last_row, first_col + width - 1),
              (testing_support::Cell{25, 4, 0, false, true}));
}

TEST(ScrollingList, EnterEscAndHotKeys) {
    const console::NameList names = twenty_names();
    for (const auto& [keys, expected] : std::vector<std::pair<std::string, std::int32_t>>{
             {"<Enter>", 1}, {"<Down><Down><Enter>", 3}, {"<PgDn><Esc>", 0}}) {
        SCOPED_TRACE(keys);
        HeadlessSession session(keys);
        const auto list = menus::option_list_create(
            menus::ListKind::column, {first_row, first_col, last_row, first_col + width - 1},
            names);
        EXPECT_EQ(menus::choose_from_list(list, 1, "Elige uno de los ficheros"), expected);
        EXPECT_EQ(testing_support::read_row_utf8(22), "");
    }
    // Option texts keep their hot keys in a long list; a disabled item's
    // hot key moves the highlight there and beeps.
    std::vector<std::string> texts;
    for (int i = 1; i <= 12; ++i)
        texts.push_back(std::string(">") + static_cast<char>('a' + i - 1) + "tem");
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    for (const auto& [keys, expected] :
         std::vector<std::pair<std::string, std::optional<std::int32_t>>>{{"k", 11},
                                                                          {"J", std::nullopt}}) {
        SCOPED_TRACE(keys);
        HeadlessSession session(keys, true);
        auto list = menus::option_list_create(menus::ListKind::column, {5, 30, 9, 45}, views);
        menus::option_texts(list)->enabled[9] = 0;
        EXPECT_EQ(run_until_keys_end([&] { return menus::choose_from_list(list, 1, "Elige"); }),
                  expected);
        EXPECT_EQ(session.rejection_tones(), expected ? 0 : 1);
        // Re-centred on the item as far as the end allows: window 8..12.
        EXPECT_EQ(read_cell(5, 30).ch, menus::marker_up);
        EXPECT_EQ(read_text(expected ? 8 : 7, 31, 4), expected ? "ktem" : "jtem");
    }
}

// The provider counts what a run fetches, and when the first draw is over
// it plants a different mark at the right end of every row of the area. A
// step that redraws the window would fetch every item and wipe the marks.
struct PaintCounter {
    int fetches = 0;
    int plant_at = -1;  // the fetch after which the marks are planted

    void plant_marks() const {
        console::set_background(console::Colour::black);
        console::set_foreground(console::Colour::yellow);
        for (int row = first_row; row <= last_row; ++row) {
            console::move_to(row, first_col + width - 1);
            console::put_char(static_cast<std::uint8_t>('a' + (row - first_row)));
        }
    }
};

std::string marks_column() {
    std::string marks;
    for (int row = first_row; row <= last_row; ++row)
        marks += static_cast<char>(read_cell(row, first_col + width - 1).ch);
    return marks;
}

// Runs the list until the keys run out; the fetches made and the marks column.
std::pair<int, std::string> fetches_for(std::int32_t start, const std::string& keys,
                                        PaintCounter& counter) {
    HeadlessSession session(keys);
    counter.fetches = 0;
    const auto list = menus::option_list_create(
        menus::ListKind::column, {first_row, first_col, last_row, first_col + width - 1},
        item_count, [&counter](std::int32_t item) {
            if (++counter.fetches == counter.plant_at) counter.plant_marks();
            return name_of(item);
        });
    EXPECT_FALSE(
        run_until_keys_end([&] { return menus::run_scrolling_list(list, start, "Elige"); }));
    return {counter.fetches, marks_column()};
}

TEST(ScrollingList, ASingleStepDoesNotRedrawTheWindow) {
    struct StepCase {
        std::int32_t start;
        std::string keys;
        int fetches;        // fetched by the step
        std::string marks;  // the planted marks afterwards, rows 12 to 20
    };
    const std::vector<StepCase> cases = {
        // A move without scrolling redraws two items and nothing else.
        {1, "<Down>", 1, "abcdefghi"},
        // Down with a scroll: the inner rows move up one row with their marks,
        // the up markers replace row 12, the freed row 19 gets item 9 only.
        {5, "<Down>", 2, std::string(1, '\x18') + "cdefgh i"},
        // Up with a scroll: the inner rows move down, the new top inner row
        // gets item 11, and the bottom row turns into the down markers.
        {16, "<Up>", 2, "a bcdefg\x19"},
        // Down onto the end of the list: the bottom row gets item 20 as well.
        {15, "<Down>", 3, "acdefgh  "},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " keys " << c.keys);
        PaintCounter counter;
        const int before = fetches_for(c.start, "", counter).first;
        counter.plant_at = before;
        const auto [after, marks] = fetches_for(c.start, c.keys, counter);
        EXPECT_EQ(after - before, c.fetches);
        EXPECT_EQ(marks, c.marks);
    }
}

}  // namespace
