// The mouse in the bar, the vertical menu and the scrolling list: a click on
// an item chooses it as its hot key does, a click on a marker row and the
// wheel move as Up and Down, and a click on nothing does and sounds nothing.
// Each mouse script is checked against the screen the same keys leave.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/keyboard.h"
#include "list_test_support.h"
#include "menus/list_runner.h"
#include "menus/menu_bar.h"
#include "menus/vertical_menu.h"
#include "platform/host_factory.h"
#include "testing/screen_reader.h"
#include "testing/surface_probe.h"
#include "text/cp437.h"

namespace {

using menus_test::run_until_keys_end;
using testing_support::HeadlessSession;

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// The screen pixel in the middle of a page cell.
std::string click_at(int row, int col) {
    return "<click:" + std::to_string(col * 8 + 4) + "," + std::to_string((row + 3) * 16 + 8) + ">";
}

const std::array<std::string_view, 5> main_texts = {">Salida", "E>xplica", ">Fichero",
                                                    ">Edición"_cp437, ">Opciones"};
constexpr int bar_columns[] = {3, 18, 34, 50, 66};

struct ListRun {
    std::optional<std::int32_t> result;
    int rejections = 0;
    console::KeyCode last_key = 0;
    std::vector<std::uint8_t> pixels;
};

template <typename Action>
ListRun run(const std::string& script, Action action) {
    HeadlessSession session(script, true);
    ListRun r;
    r.result = run_until_keys_end(action);
    r.rejections = session.rejection_tones();
    r.last_key = console::last_key;
    const platform::Surface& screen = testing_support::surface();
    r.pixels.assign(screen.pixels.begin(), screen.pixels.end());
    return r;
}

ListRun run_main_bar(const std::string& script, std::int32_t start = 3) {
    return run(script, [&] { return menus::menu_bar({2, 2, 2, 77}, main_texts, start); });
}

TEST(ListMouse, AClickOnABarItemChoosesItAsItsHotKeyDoes) {
    const char* hot_keys[] = {"s", "x", "f", "e", "o"};
    for (int item = 1; item <= 5; ++item) {
        SCOPED_TRACE(item);
        // Both ends of the item's text, blanks included, are the item.
        const int first = bar_columns[item - 1];
        const int last = first + static_cast<int>(main_texts[item - 1].size()) - 1;
        for (const int col : {first, last}) {
            SCOPED_TRACE(col);
            const ListRun clicked = run_main_bar(click_at(2, col));
            EXPECT_EQ(clicked.result, item);
            EXPECT_EQ(clicked.last_key, console::key_enter);
            EXPECT_EQ(clicked.rejections, 0);
            EXPECT_EQ(clicked.pixels, run_main_bar(hot_keys[item - 1]).pixels);
        }
    }
}

TEST(ListMouse, AClickOnADisabledBarItemMovesThereAndOnlyBeeps) {
    const auto run_with_disabled = [](const std::string& script) {
        return run(script, [] {
            auto list = menus::option_list_create(menus::ListKind::bar, {2, 2, 2, 77}, main_texts);
            menus::option_texts(list)->enabled[1] = 0;
            return menus::run_bar(list, 3, "Elige");
        });
    };
    const ListRun clicked = run_with_disabled(click_at(2, 20));
    EXPECT_EQ(clicked.result, std::nullopt);
    EXPECT_EQ(clicked.rejections, 1);
    EXPECT_EQ(clicked.pixels, run_with_disabled("x").pixels);
    EXPECT_EQ(run_with_disabled(click_at(2, 20) + click_at(2, 66)).result, 5);
}

TEST(ListMouse, ClicksOnNothingAndTheWheelOnABarDoNothingAndSoundNothing) {
    // Between two items, the frame's rows, the work area, the title line,
    // and below the page; then the wheel, which a bar does not move with.
    const std::string nothing = click_at(2, 12) + click_at(2, 2) + click_at(1, 20) +
                                click_at(10, 40) + "<click:100,10><click:100,470>" +
                                "<wheel:2><wheel:-1><drag:10,88,600,88>";
    const ListRun clicked = run_main_bar(nothing);
    EXPECT_EQ(clicked.result, std::nullopt);
    EXPECT_EQ(clicked.rejections, 0);
    EXPECT_EQ(clicked.pixels, run_main_bar("").pixels);
    EXPECT_EQ(run_main_bar(nothing + "<Enter>").result, 3);
}

const std::array<std::string_view, 5> file_menu_texts = {">Leer", ">Grabar", ">Directorio",
                                                         ">Máscara"_cp437, ">Extensión"_cp437};

ListRun run_column(const std::string& script) {
    return run(script, [] { return menus::vertical_menu({5, 21, 9, 34}, file_menu_texts, 1); });
}

TEST(ListMouse, AClickOnAMenuEntryChoosesItAndTheWheelMovesOneEntryANotch) {
    for (int item = 1; item <= 5; ++item) {
        const ListRun clicked = run_column(click_at(4 + item, 30));
        EXPECT_EQ(clicked.result, item) << item;
        EXPECT_EQ(clicked.last_key, console::key_enter);
        EXPECT_EQ(clicked.rejections, 0);
    }
    // The wheel moves as Up and Down, wrapping as they do.
    EXPECT_EQ(run_column("<wheel:-3>").pixels, run_column("<Down><Down><Down>").pixels);
    EXPECT_EQ(run_column("<wheel:1>").pixels, run_column("<Up>").pixels);
    EXPECT_EQ(run_column("<wheel:-2><Enter>").result, 3);
    // Beside the area: nothing.
    const ListRun beside = run_column(click_at(7, 20) + click_at(7, 35) + click_at(10, 25));
    EXPECT_EQ(beside.result, std::nullopt);
    EXPECT_EQ(beside.rejections, 0);
    EXPECT_EQ(beside.pixels, run_column("").pixels);
}

// Twenty names in the file chooser's area: rows 12-20, columns 31-49.
std::string name_of(std::int32_t item) {
    char text[16];
    std::snprintf(text, sizeof text, "FUENTE%02d.QLS", static_cast<int>(item));
    return text;
}

ListRun run_files(const std::string& script) {
    console::NameList names;
    for (std::int32_t i = 1; i <= 20; ++i) console::name_list_append(names, name_of(i));
    return run(script, [&] {
        const auto list =
            menus::option_list_create(menus::ListKind::column, {12, 31, 20, 49}, names);
        return menus::choose_from_list(list, 1, "Elige uno de los ficheros");
    });
}

TEST(ListMouse, TheScrollingListsMarkerRowsAreUpAndDownAndItsItemsAreChosen) {
    // The down markers on row 20 step as Down does, scrolling once past the
    // middle; then the up markers on row 12 step back as Up does.
    const std::string down_marker = click_at(20, 40);
    const std::string up_marker = click_at(12, 40);
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(run_files(repeated(down_marker, i)).pixels,
                  run_files(repeated("<Down>", i)).pixels)
            << i;
    const std::string clicks = repeated(down_marker, 7);
    const std::string keys = repeated("<Down>", 7);
    const ListRun back = run_files(clicks + up_marker + up_marker);
    EXPECT_EQ(back.pixels, run_files(keys + "<Up><Up>").pixels);
    EXPECT_EQ(back.rejections, 0);
    // At the top of the list row 12 shows item 1, not a marker: a click there chooses it.
    EXPECT_EQ(run_files(click_at(12, 40)).result, 1);
    // After seven steps the window is 4..12: row 15 shows item 7.
    EXPECT_EQ(run_files(clicks + click_at(15, 35)).result, 7);
    // The wheel, one item a notch, with the ends' rejection tone as the keys have it.
    EXPECT_EQ(run_files("<wheel:-12>").pixels, run_files(repeated("<Down>", 12)).pixels);
    EXPECT_EQ(run_files("<wheel:2>").rejections, 2);
    // Beside the list and past its last row: nothing.
    const ListRun beside = run_files(click_at(16, 30) + click_at(16, 50) + click_at(21, 40));
    EXPECT_EQ(beside.rejections, 0);
    EXPECT_EQ(beside.pixels, run_files("").pixels);
}

}  // namespace
