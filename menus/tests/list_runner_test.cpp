/*
 * Checks how page cells map to items in the bar, column and scrolling layouts. Each layout is
 * built over a list with a fixed area, and a table of cells is then compared with what item_at()
 * returns, including cells just outside an item or the area. The bar and the column are queried
 * straight after construction, while the scrolling layout must be drawn first because its answers
 * depend on the window that draw() stores.
 */
#include "menus/list_runner.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "menus/menu_bar.h"
#include "menus/scrolling_list.h"
#include "menus/vertical_menu.h"
#include "testing/screen_reader.h"
#include "text/cp437.h"

namespace {

using base::CellPoint;

// Display texts drop the '>' and gain a blank at each end, so ">Salida" covers eight cells.
constexpr std::array<std::string_view, 5> main_texts = {">Salida", "E>xplica", ">Fichero",
                                                        ">Edición"_cp437, ">Opciones"};

struct HitCase {
    base::CellPoint cell;
    // 0 means that the cell shows no item.
    std::int32_t item;
};

// Every layout answers which item a page cell shows, as drawn.
TEST(ListLayout, FindsTheItemShownOnACell) {
    testing_support::HeadlessSession session;
    const menus::OptionList bar =
        menus::option_list_create(menus::ListKind::bar, {2, 2, 2, 77}, main_texts);
    menus::BarLayout bar_layout(bar);
    // " Salida " at 3-10, " Explica " at 18-26, " Opciones " at 66-75.
    for (const HitCase& c :
         {HitCase{{2, 3}, 1}, HitCase{{2, 10}, 1}, HitCase{{2, 11}, 0}, HitCase{{2, 18}, 2},
          HitCase{{2, 75}, 5}, HitCase{{2, 76}, 0}, HitCase{{1, 3}, 0}})
        EXPECT_EQ(bar_layout.item_at(c.cell), c.item) << c.cell.row << "," << c.cell.col;

    // Four rows for five texts: the fifth item has no row, so the cell below the area must give 0.
    const menus::OptionList column =
        menus::option_list_create(menus::ListKind::column, {11, 29, 14, 52}, main_texts);
    menus::ColumnLayout column_layout(column);
    for (const HitCase& c : {HitCase{{11, 29}, 1}, HitCase{{14, 52}, 4}, HitCase{{15, 29}, 0},
                             HitCase{{12, 28}, 0}, HitCase{{12, 53}, 0}})
        EXPECT_EQ(column_layout.item_at(c.cell), c.item) << c.cell.row << "," << c.cell.col;

    // Twenty names in rows 12-20 centred on item 10: window 6..14, markers
    // on rows 12 and 20.
    console::NameList names;
    for (int i = 1; i <= 20; ++i) console::name_list_append(names, "F" + std::to_string(i));
    const menus::OptionList list =
        menus::option_list_create(menus::ListKind::column, {12, 31, 20, 49}, names);
    menus::ScrollingLayout scrolling(list);
    // Sets the window to 6..14. Without this call it would still be 1..1, and row 16 would give
    // item 5 instead of 10.
    scrolling.draw(10);
    for (const HitCase& c : {HitCase{{12, 31}, 0}, HitCase{{13, 31}, 7}, HitCase{{16, 49}, 10},
                             HitCase{{19, 40}, 13}, HitCase{{20, 31}, 0}, HitCase{{16, 50}, 0}})
        EXPECT_EQ(scrolling.item_at(c.cell), c.item) << c.cell.row << "," << c.cell.col;
    // The reverse mapping: 12 + (10 - 6) = 16, at the area's left column.
    EXPECT_EQ(scrolling.place(10), (base::CellPoint{16, 31}));
}

}  // namespace
