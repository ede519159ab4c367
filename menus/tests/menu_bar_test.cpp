/*
 * Runs the horizontal menu bar on scripted keys and reads the resulting screen back cell by cell.
 * Each test creates its HeadlessSession before the bar runs and reads the screen while that
 * session is alive. The run yields nullopt while the bar still waits for a key, 0 after a cancel,
 * and otherwise the chosen item, counted from 1. Plain cases pass just the texts to menu_bar;
 * those needing a disabled item or extra keys create the option list, change it and then hand it
 * to run_bar.
 */
#include "menus/menu_bar.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "console/keyboard.h"
#include "list_test_support.h"
#include "testing/screen_reader.h"
#include "text/cp437.h"

namespace {

using menus_test::KeyCase;
using menus_test::run_until_keys_end;
using testing_support::HeadlessSession;
using testing_support::read_cell;
using testing_support::read_row_utf8;
using testing_support::read_text_utf8;

// The character after '>' is the hot letter, so item 2 answers to x and leaves e to item 4. The
// _cp437 form holds "ó" in one byte, so a text's length equals the cells it fills.
constexpr std::array<std::string_view, 5> main_texts = {">Salida", "E>xplica", ">Fichero",
                                                        ">Edición"_cp437, ">Opciones"};
// Where each item's leading blank falls in columns 2-77. The texts with their blanks take 45 of 76
// columns; the 31 left give gaps of 7 and a lead of 1, so item 1 starts at 2 + 1 = 3 and item 2 at
// 3 + 8 + 7 = 18.
constexpr std::array<int, 5> main_columns = {3, 18, 34, 50, 66};

// The items whose first cell shows the highlight paper (light grey).
std::vector<int> highlighted_main_items() {
    std::vector<int> items;
    // The index runs from 0 but items count from 1, hence i + 1. Collecting every match exposes a
    // highlight left behind on a second item.
    for (std::size_t i = 0; i < main_columns.size(); ++i)
        if (read_cell(2, main_columns[i]).background == 7) items.push_back(static_cast<int>(i + 1));
    return items;
}

TEST(MenuBar, DrawsTheMainBarWithHotLettersUnderlinedInTheirOwnColour) {
    HeadlessSession session;
    EXPECT_FALSE(run_until_keys_end(
        [] { return menus::menu_bar(console::page_row(2, 2, 77), main_texts, 3); }));
    EXPECT_EQ(read_text_utf8(2, 3, 8), " Salida ");
    EXPECT_EQ(read_text_utf8(2, 18, 9), " Explica ");
    EXPECT_EQ(read_text_utf8(2, 34, 9), " Fichero ");
    EXPECT_EQ(read_text_utf8(2, 50, 9), " Edición ");
    EXPECT_EQ(read_text_utf8(2, 66, 10), " Opciones ");
    // A normal item: light grey on black, the hot letter green and underlined.
    EXPECT_EQ(read_cell(2, 5), (testing_support::Cell{'a', 7, 0, false, true}));
    EXPECT_EQ(read_cell(2, 4), (testing_support::Cell{'S', 2, 0, true, true}));
    EXPECT_EQ(read_cell(2, 20), (testing_support::Cell{'x', 2, 0, true, true}));
    EXPECT_FALSE(read_cell(2, 19).underline);
    // The current item: black on light grey, its hot letter green on light grey.
    EXPECT_EQ(read_cell(2, 36), (testing_support::Cell{'i', 0, 7, false, true}));
    EXPECT_EQ(read_cell(2, 35), (testing_support::Cell{'F', 2, 7, true, true}));
    EXPECT_EQ(read_cell(2, 34).background, 7);
    EXPECT_EQ(read_cell(2, 42).background, 7);
    // Item 3 fills columns 34 to 42 (34 + 9 - 1), so 43 is the first cell of the gap.
    EXPECT_EQ(read_cell(2, 43).background, 0);
    EXPECT_EQ(highlighted_main_items(), std::vector<int>({3}));
    // The message line shows the prompt and the bar's keys.
    EXPECT_NE(read_row_utf8(22).find("Elige una de las opciones"), std::string::npos);
    EXPECT_NE(read_row_utf8(23).find("IZQUIERDA, DERECHA: mueve"), std::string::npos);
}

// Moves wrap at both ends: three Lefts from 3 go to 2, 1 and 5. A hot letter moves to its item and
// chooses it at once, while a key the bar does not accept sounds one tone and leaves the highlight
// where it was.
TEST(MenuBar, KeySequences) {
    const std::vector<KeyCase> cases = {
        {3, "<Left>", std::nullopt, 2, 0},
        {3, "<Left><Left>", std::nullopt, 1, 0},
        {3, "<Left><Left><Left>", std::nullopt, 5, 0},
        {5, "<Right>", std::nullopt, 1, 0},
        {1, "<Right><Right>", std::nullopt, 3, 0},
        {3, "<Enter>", 3, 3, 0},
        {3, "<Left><Enter>", 2, 2, 0},
        {3, "x", 2, 2, 0},
        {3, "X", 2, 2, 0},
        {3, "e", 4, 4, 0},
        {1, "E", 4, 4, 0},
        {3, "<Esc>", 0, 3, 0},
        {3, "<Right><Esc>", 0, 4, 0},
        {3, "<Up><Down><Home>1z", std::nullopt, 3, 5},
        {3, "<Tab><Left><Enter>", 2, 2, 1},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.keys);
        HeadlessSession session(c.keys, true);
        const auto result = run_until_keys_end(
            [&] { return menus::menu_bar(console::page_row(2, 2, 77), main_texts, c.start); });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(highlighted_main_items(), std::vector<int>({c.highlighted}));
        EXPECT_EQ(session.rejection_tones(), c.rejections);
        // Asks whether there is a result, not whether it is nonzero, so the Esc cases, which hold
        // 0, are checked here too.
        if (result) {
            // Finishing clears the message band to black; the bar stays drawn.
            EXPECT_EQ(read_row_utf8(22), "");
            EXPECT_EQ(read_cell(22, 0).background, 0);
            EXPECT_EQ(read_text_utf8(2, 34, 9), " Fichero ");
        }
    }
}

// An accented á is not a case form of a: it sounds one tone and the bar keeps waiting.
TEST(MenuBar, OnlyTheTwoCaseFormsOfAHotLetterChooseIt) {
    const std::array<std::string_view, 2> texts = {">Abrir", ">Borrar"};
    for (const auto& [keys, expected] :
         std::vector<std::pair<std::string, std::optional<std::int32_t>>>{
             {"a", 1}, {"A", 1}, {"á", std::nullopt}, {"b", 2}}) {
        SCOPED_TRACE(keys);
        HeadlessSession session(keys, true);
        EXPECT_EQ(run_until_keys_end(
                      [&] { return menus::menu_bar(console::page_row(2, 2, 77), texts, 2); }),
                  expected);
        EXPECT_EQ(session.rejection_tones(), expected ? 0 : 1);
    }
}

// Names the highlighted item by its screen column: 3, 18 or 34 for items 1 to 3.
struct DisabledCase {
    std::string keys;
    std::optional<std::int32_t> result;
    int highlighted_column;
    int rejections;
};

// Arrows still land on a disabled item. In the last case Left reaches item 2, Enter beeps there,
// the next Left reaches item 1 and Enter returns 1.
TEST(MenuBar, DisabledItemIsDrawnInDisabledInkAndCannotBeChosen) {
    const std::vector<DisabledCase> cases = {
        {"", std::nullopt, 34, 0},     {"<Left><Enter>", std::nullopt, 18, 1},
        {"x", std::nullopt, 18, 1},  // the hot key moves onto it and beeps
        {"x<Right><Enter>", 3, 34, 1}, {"<Left><Enter><Left><Enter>", 1, 3, 1},
    };
    for (const DisabledCase& c : cases) {
        SCOPED_TRACE(c.keys);
        HeadlessSession session(c.keys, true);
        const auto result = run_until_keys_end([] {
            auto list = menus::option_list_create(menus::ListKind::bar, {2, 2, 2, 77}, main_texts);
            // The vector counts from 0, so index 1 is item 2, "Explica".
            menus::option_texts(list)->enabled[1] = 0;
            return menus::run_bar(list, 3, "Elige");
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(read_cell(2, c.highlighted_column).background, 7);
        EXPECT_EQ(session.rejection_tones(), c.rejections);
        // "Explica": red, hot letter not apart, whether highlighted or not.
        for (int col = 19; col < 26; ++col) {
            EXPECT_EQ(read_cell(2, col).foreground, 4) << col;
            EXPECT_FALSE(read_cell(2, col).underline) << col;
        }
    }
}

TEST(MenuBar, ExtraAcceptAndCancelKeysActLikeEnterAndEsc) {
    for (const auto& [keys, expected] :
         std::vector<std::pair<std::string, std::int32_t>>{{"<F3>", 3}, {"<F10>", 0}}) {
        SCOPED_TRACE(keys);
        HeadlessSession session(keys);
        EXPECT_EQ(run_until_keys_end([] {
                      auto list = menus::option_list_create(menus::ListKind::bar, {2, 2, 2, 77},
                                                            main_texts);
                      // Both key lists must be filled before run_bar starts reading keys.
                      list.accept_keys = {console::key_f3};
                      list.cancel_keys = {0x144};
                      return menus::run_bar(list, 3, "Elige");
                  }),
                  expected);
    }
}

}  // namespace
