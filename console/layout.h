// The page and its fixed layout, written once for every layer: the 80 x 25
// page of character cells, where it stands on the 30-row graphics screen,
// and the rows and rectangles that every dialogue shares. Page positions
// are base::CellPoint (row 0-24, column 0-79), page areas base::CellRect.
#pragma once

#include "base/geometry.h"

namespace console {

// One row of cells, columns left..right.
constexpr base::CellRect page_row(int row, int left, int right) {
    return {row, left, row, right};
}

inline constexpr int page_rows = 25;
inline constexpr int page_columns = 80;
// Page row r is cell row r + 3 of the graphics screen.
inline constexpr int page_first_cell_row = 3;

inline constexpr base::CellRect whole_page = {0, 0, page_rows - 1, page_columns - 1};
// The title line, red on black.
inline constexpr int title_row = 0;
// The single-line green frame around the main menu bar.
inline constexpr base::CellRect main_frame = {1, 0, 3, page_columns - 1};
inline constexpr int main_bar_row = 2;
// The menus' and dialogues' area, cleared to black after every main-menu action.
inline constexpr base::CellRect work_area = {4, 0, 21, page_columns - 1};
// The two rows of the message line: the text, then the prompt or key help.
inline constexpr int message_text_row = 22;
inline constexpr int message_prompt_row = 23;
inline constexpr base::CellRect message_line = {message_text_row, 0, message_prompt_row,
                                                page_columns - 1};

}  // namespace console
