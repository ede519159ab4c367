/*
 * Runs column menus on scripted keys and checks the returned item, the highlighted row and the
 * tones. A menu whose items fit its rows moves the highlight with wrap-around and accepts no
 * paging keys; one with more items than rows runs as a scrolling list, with marker rows and other
 * key help. Marked texts go through vertical_menu, while a list of names is first made into an
 * option list and given to choose_from_list. Screen rows are turned into item numbers by the
 * offset of the area's first row.
 */
#include "menus/vertical_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "list_test_support.h"
#include "menus/scrolling_list.h"
#include "testing/screen_reader.h"
#include "text/cp437.h"

namespace {

using menus_test::KeyCase;
using menus_test::run_until_keys_end;
using testing_support::HeadlessSession;
using testing_support::read_cell;
using testing_support::read_row_utf8;
using testing_support::read_text_utf8;

constexpr std::array<std::string_view, 5> five_texts = {">Uno", ">Dos", ">Tres", ">Cuatro",
                                                        ">Cinco"};
constexpr std::array<std::string_view, 4> topic_texts = {
    ">Objetivo del programa", ">Manejo de las opciones", ">Contactar con el autor",
    ">Teclas PC y teclas QL"};

// The rows of an area whose first column shows the highlight paper.
std::vector<int> highlighted_rows(int first_row, int last_row, int col) {
    // Returns screen rows, not item numbers. Comparing the whole vector also proves that no other
    // row is highlighted.
    std::vector<int> rows;
    for (int row = first_row; row <= last_row; ++row)
        if (read_cell(row, col).background == 7) rows.push_back(row);
    return rows;
}

// Up from item 1 wraps to 5 and Down from 5 to 1. The last case sounds four tones because Left,
// Right and PgDn are refused like the unknown letter x when all items fit.
TEST(VerticalMenu, KeySequencesOnFiveItems) {
    // Rows 5-9, columns 30-45; "Dos" and "Cinco" share no hot letter with others.
    const std::vector<KeyCase> cases = {
        {1, "", std::nullopt, 1, 0},
        {1, "<Up>", std::nullopt, 5, 0},
        {5, "<Down>", std::nullopt, 1, 0},
        {2, "<Down><Down>", std::nullopt, 4, 0},
        {4, "<Enter>", 4, 4, 0},
        {3, "<Up><Enter>", 2, 2, 0},
        {1, "d", 2, 2, 0},
        {1, "C", 4, 4, 0},  // "Cuatro" comes before "Cinco"
        {1, "t", 3, 3, 0},
        {2, "<Esc>", 0, 2, 0},
        {1, "<Left><Right><PgDn>x", std::nullopt, 1, 4},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.keys);
        HeadlessSession session(c.keys, true);
        EXPECT_EQ(run_until_keys_end([&] {
                      return menus::vertical_menu({5, 30, 9, 45}, five_texts, c.start);
                  }),
                  c.result);
        // Item 1 is on row 5, so item n is on row 4 + n.
        EXPECT_EQ(highlighted_rows(5, 9, 30), std::vector<int>({4 + c.highlighted}));
        EXPECT_EQ(session.rejection_tones(), c.rejections);
        // The first and last texts must still be in place after the moves, whichever item ended up
        // highlighted.
        EXPECT_EQ(read_text_utf8(5, 30, 5), " Uno ");
        EXPECT_EQ(read_text_utf8(9, 30, 7), " Cinco ");
    }
}

TEST(VerticalMenu, HelpTopicsHotKeysAndHighlightCoversOnlyTheText) {
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"o", 1}, {"O", 1}, {"m", 2}, {"c", 3}, {"t", 4}};
    for (const auto& [keys, expected] : cases) {
        SCOPED_TRACE(keys);
        // Every script here is a hot letter that ends the menu by choosing, so the call returns by
        // itself and needs no run_until_keys_end.
        HeadlessSession session(keys);
        EXPECT_EQ(menus::vertical_menu({11, 29, 14, 52}, topic_texts, 1), expected);
        // The highlight has moved to the chosen item and stays on screen after the return: "c"
        // gives item 3 on row 10 + 3 = 13.
        EXPECT_EQ(highlighted_rows(11, 14, 29), std::vector<int>({10 + expected}));
    }
    HeadlessSession session;
    EXPECT_FALSE(run_until_keys_end([] {
        return menus::vertical_menu({11, 29, 14, 52}, topic_texts, 1);
    }));
    EXPECT_EQ(read_text_utf8(11, 29, 24), " Objetivo del programa  ");
    // " Objetivo del programa " is 23 cells: the 24th keeps the paper.
    EXPECT_EQ(read_cell(11, 29).background, 7);
    // The text starts at column 29, so its 23 cells end at 29 + 23 - 1 = 51.
    EXPECT_EQ(read_cell(11, 51).background, 7);
    EXPECT_EQ(read_cell(11, 52).background, 0);
    EXPECT_EQ(read_cell(11, 30), (testing_support::Cell{'O', 2, 7, true, true}));
    EXPECT_EQ(read_cell(12, 30), (testing_support::Cell{'M', 2, 0, true, true}));
    EXPECT_EQ(read_cell(12, 31), (testing_support::Cell{'a', 7, 0, false, true}));
    EXPECT_NE(read_row_utf8(23).find("ARRIBA, ABAJO: mueve"), std::string::npos);
}

TEST(VerticalMenu, AMoveRedrawsTheTwoItemsOnly) {
    HeadlessSession session("<Down>");
    EXPECT_FALSE(run_until_keys_end([] {
        return menus::vertical_menu({5, 30, 9, 45}, five_texts, 1);
    }));
    EXPECT_EQ(highlighted_rows(5, 9, 30), std::vector<int>({6}));
    EXPECT_EQ(read_text_utf8(5, 30, 5), " Uno ");
    // Column 31 holds the hot letter U. After the move it must be back in the normal hot ink on
    // black, not left on the highlight paper.
    EXPECT_EQ(read_cell(5, 31).foreground, 2);
    EXPECT_EQ(read_cell(5, 31).background, 0);
}

TEST(VerticalMenu, NameListColumnHasNoHotKeysAndAcceptsAnyItem) {
    console::NameList names;
    for (const char* name : {"ALFA.QLS", "BETA.QLS", "GAMMA.QLS"})
        console::name_list_append(names, name);
    // Names have no hot letters, so "a" and "b" sound a tone each and Enter then takes item 1,
    // still highlighted. Up from item 1 wraps to item 3, the last name, not to the last row of the
    // area.
    for (const auto& [keys, expected] : std::vector<std::pair<std::string, std::int32_t>>{
             {"<Down><Down><Enter>", 3}, {"ab<Enter>", 1}, {"<Up><Enter>", 3}}) {
        SCOPED_TRACE(keys);
        HeadlessSession session(keys, true);
        const auto list =
            menus::option_list_create(menus::ListKind::column, {12, 10, 20, 30}, names);
        EXPECT_EQ(menus::choose_from_list(list, 1, "Elige uno de los ficheros"), expected);
        // Only the script starting with "a" holds refused keys.
        EXPECT_EQ(session.rejection_tones(), keys[0] == 'a' ? 2 : 0);
        EXPECT_EQ(read_text_utf8(12, 10, 8), "ALFA.QLS");
        // Names get no leading blank, so column 10 is the first letter of the name.
        EXPECT_EQ(read_cell(12 + expected - 1, 10).background, 7);
    }
}

// Rows 5 to 9 hold five items, one too few. The window starts at item 1, so nothing is hidden
// above, and the bottom row gives up its item to show down markers across the whole width, columns
// 30 to 45.
TEST(VerticalMenu, SixItemsInFiveRowsRunAsAScrollingList) {
    const std::array<std::string_view, 6> texts = {"a", "b", "c", "d", "e", "f"};
    HeadlessSession session;
    EXPECT_FALSE(run_until_keys_end([&] {
        return menus::vertical_menu({5, 30, 9, 45}, texts, 1);
    }));
    EXPECT_EQ(read_cell(9, 30).ch, menus::marker_down);
    EXPECT_EQ(read_cell(9, 45).ch, menus::marker_down);
    EXPECT_EQ(read_cell(9, 45).foreground, 4);
    // The key help now names the paging keys, which the plain column menu refuses.
    EXPECT_NE(read_row_utf8(23).find("REPAG, AVPAG"), std::string::npos);
}

}  // namespace
