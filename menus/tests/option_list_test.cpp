/*
 * Checks the data behind a menu without drawing it: what option_list_create makes of its input,
 * where a bar's items go, and which keys the list accepts. Items come from marked texts, a
 * caller's name list or a function asked for one text at a time, and the same accessors serve all
 * three. Only marked texts carry hot letters here. Item numbers start at 1, which leaves 0 free to
 * mean that no item matches, while the vectors of hot positions and enabled flags are indexed from
 * 0.
 */
#include "menus/option_list.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "text/cp437.h"

namespace {

using console::KeyCode;
using menus::ListKind;

constexpr std::array<std::string_view, 5> main_texts = {">Salida", "E>xplica", ">Fichero",
                                                        ">Edición"_cp437, ">Opciones"};

// Lets byte vectors be compared with plain int lists. The braces pick the iterator-range
// constructor, since iterators cannot convert to int elements.
std::vector<int> as_ints(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(OptionList, NewListHasTheDefaultColours) {
    const menus::OptionList list =
        menus::option_list_create(ListKind::column, {5, 5, 9, 20}, main_texts);
    const menus::ListColours& c = list.colours;
    // The expected numbers follow this order of fields, so a reordering must be made in both
    // lists.
    EXPECT_EQ(std::vector<int>(
                  {console::palette_index(c.paper), console::palette_index(c.ink),
                   console::palette_index(c.hl_paper), console::palette_index(c.hl_ink),
                   console::palette_index(c.hot_ink), console::palette_index(c.hl_hot_ink),
                   console::palette_index(c.disabled_ink), console::palette_index(c.marker_ink)}),
              std::vector<int>({0, 7, 7, 0, 2, 2, 4, 4}));
    EXPECT_TRUE(list.accept_keys.empty());
    EXPECT_TRUE(list.cancel_keys.empty());
}

TEST(OptionList, DisplayTextsDropTheMarksAndAddABlankEachSide) {
    const auto list = menus::option_list_create(ListKind::column, {5, 5, 9, 20}, main_texts);
    EXPECT_EQ(list.count, 5);
    // Both ends of an area belong to it: columns 5 to 20 make 20 - 5 + 1 = 16, and rows 5 to 9
    // make 5.
    EXPECT_EQ(list.area.width(), 16);
    EXPECT_EQ(list.area.height(), 5);
    EXPECT_EQ(menus::option_list_item_text(list, 2), " Explica ");
    EXPECT_EQ(menus::option_list_item_text(list, 4), " Edición "_cp437);
    // Positions count from 0 in the display text, whose leading blank is position 0: in " Explica
    // " the x is at 2.
    EXPECT_EQ(as_ints(menus::option_texts(list)->hot_pos), std::vector<int>({1, 2, 1, 1, 1}));
    EXPECT_EQ(as_ints(menus::option_texts(list)->enabled), std::vector<int>({1, 1, 1, 1, 1}));
    EXPECT_TRUE(list.columns.empty());  // only bars are laid out
}

struct BarLayoutCase {
    std::string name;
    std::vector<std::string_view> texts;
    std::uint8_t first_col;
    std::uint8_t last_col;
    std::vector<int> columns;
};

// Each item starts after the one before it plus the gap, the first after a lead of rest / 2. In
// the edit bar that gives 0 + 1 = 1, then 1 + 10 + 9 = 20 and 20 + 8 + 9 = 37. With a gap of -1
// the starts are 7 - 1 = 6 columns apart: 10, 16, 22.
TEST(OptionList, BarLayoutSpreadsItemsEvenlyAndCentresTheRest) {
    const std::vector<BarLayoutCase> cases = {
        // Lengths 8, 9, 9, 9, 10: free 31, gap 7, rest 3, lead 1.
        {"main bar", {main_texts.begin(), main_texts.end()}, 2, 77, {3, 18, 34, 50, 66}},
        // Lengths 10, 8, 8, 8, 8: free 38, gap 9, rest 2, lead 1.
        {"edit bar",
         {">Carácter"_cp437, ">Fuente", "Co>piar", ">Añadir"_cp437, ">Borrar"},
         0,
         79,
         {1, 20, 37, 54, 71}},
        // Lengths 7 x 5 = 35 in 30 columns: free -5, gap -5 / 4 = -1, rest -1,
        // lead 0: the items overlap.
        {"too wide", {"aaaaa", "bbbbb", "ccccc", "ddddd", "eeeee"}, 10, 39, {10, 16, 22, 28, 34}},
    };
    for (const BarLayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list =
            menus::option_list_create(ListKind::bar, {2, c.first_col, 2, c.last_col}, c.texts);
        EXPECT_EQ(as_ints(list.columns), c.columns);
    }
}

// The order is part of the check: the base keys as passed, then item by item the lower case before
// the upper.
TEST(OptionList, AcceptedKeysAreBaseKeysThenBothCasesOfEveryHotLetter) {
    const auto list = menus::option_list_create(ListKind::bar, {2, 2, 2, 77}, main_texts);
    const std::vector<KeyCode> keys =
        menus::build_accepted_keys(list, std::array{console::key_left, console::key_right});
    EXPECT_EQ(keys, std::vector<KeyCode>({console::key_left, console::key_right, 's', 'S', 'x', 'X',
                                          'f', 'F', 'e', 'E', 'o', 'O'}));
}

TEST(OptionList, HotLettersFoldWithTheCodePageCaseTables) {
    const std::array<std::string_view, 3> texts = {">ábaco"_cp437, ">ñu"_cp437, "sin marca"};
    const auto list = menus::option_list_create(ListKind::column, {5, 5, 9, 20}, texts);
    const std::vector<KeyCode> keys = menus::build_accepted_keys(list, std::array{console::key_up});
    // Goes through unsigned char because a byte above 127 would turn negative where char is signed
    // and never equal its key code.
    const auto byte = [](std::string_view cp437) {
        return static_cast<KeyCode>(static_cast<unsigned char>(cp437[0]));
    };
    // Code page 437 has both ñ and Ñ but no Á, so the upper case of á is plain A.
    EXPECT_EQ(keys, std::vector<KeyCode>(
                        {console::key_up, byte("á"_cp437), 'A', byte("ñ"_cp437), byte("Ñ"_cp437)}));
    // Position 0 is the leading blank, so it can stand for "no hot letter"; such an item adds no
    // keys and is not found by its first letter.
    EXPECT_EQ(menus::option_texts(list)->hot_pos[2], 0);
    EXPECT_EQ(menus::find_hot_key_item(list, 'A'), 1);
    EXPECT_EQ(menus::find_hot_key_item(list, byte("Ñ"_cp437)), 2);
    EXPECT_EQ(menus::find_hot_key_item(list, 's'), 0);
}

TEST(OptionList, MarkOnTheLastCharacterPointsAtTheTrailingBlank) {
    const std::array<std::string_view, 2> texts = {"Fin>", ">Otro"};
    const auto list = menus::option_list_create(ListKind::column, {5, 5, 9, 20}, texts);
    // In " Fin " the letters are at 1 to 3 and the trailing blank at 4. A blank is no hot letter,
    // so only "Otro" contributes keys below.
    EXPECT_EQ(menus::option_texts(list)->hot_pos[0], 4);
    EXPECT_EQ(menus::option_list_item_text(list, 1), " Fin ");
    EXPECT_EQ(menus::build_accepted_keys(list, {}), std::vector<KeyCode>({'o', 'O'}));
}

// Sharing ignores case: "Uno" and "una" both claim u, and item 1 wins for u and U alike.
TEST(OptionList, TheLowestItemWinsASharedHotLetter) {
    const std::array<std::string_view, 3> texts = {">Uno", "Dos", ">una"};
    const auto list = menus::option_list_create(ListKind::column, {5, 5, 9, 20}, texts);
    EXPECT_EQ(menus::find_hot_key_item(list, 'u'), 1);
    EXPECT_EQ(menus::find_hot_key_item(list, 'U'), 1);
}

TEST(OptionList, NameListItemsAreTheCallersTextsAndStayTheirs) {
    console::NameList names;
    console::name_list_append(names, "PRIMERO.QLS");
    console::name_list_append(names, "SEGUNDO.QLS");
    auto list = menus::option_list_create(ListKind::column, {12, 10, 20, 30}, names);
    EXPECT_EQ(list.count, 2);
    EXPECT_TRUE(std::holds_alternative<menus::CallerNames>(list.items));
    // Names are shown as they stand, without the added blanks that marked texts get.
    EXPECT_EQ(menus::option_list_item_text(list, 2), "SEGUNDO.QLS");
    EXPECT_TRUE(menus::option_list_item_enabled(list, 1));
    EXPECT_EQ(menus::build_accepted_keys(list, std::array{console::key_up}),
              std::vector<KeyCode>({console::key_up}));
    EXPECT_EQ(console::name_list_count(names), 2);
    EXPECT_EQ(names.texts[0], "PRIMERO.QLS");
}

TEST(OptionList, ProviderTextsAreFetchedPerItemAndCutToALine) {
    std::vector<std::int32_t> asked;
    // The count is passed in because a function cannot tell how many items it serves. The lambda
    // refers to asked, which is declared first and so outlives the list.
    auto list = menus::option_list_create(
        ListKind::column, {12, 10, 20, 30}, 40, [&asked](std::int32_t item) {
            asked.push_back(item);
            return item == 7 ? std::string(200, 'z') : "item " + std::to_string(item);
        });
    EXPECT_EQ(list.count, 40);
    EXPECT_EQ(menus::option_list_item_text(list, 3), "item 3");
    EXPECT_EQ(menus::option_list_item_text(list, 7), std::string(menus::max_item_text, 'z'));
    // Creating the list and reading its count fetched nothing; each text read called the function
    // once.
    EXPECT_EQ(asked, std::vector<std::int32_t>({3, 7}));
}

}  // namespace
