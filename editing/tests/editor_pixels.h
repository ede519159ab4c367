// Where the edit menu's zoomed glyph lies on the screen, pixel by pixel,
// for the drawing tests that read the headless surface back.
#pragma once

#include <string>

#include "base/geometry.h"
#include "testing/surface_probe.h"

namespace editing_tests {

using base::PixelRect;
using testing_support::bounding_box;
using testing_support::fill_surface;
using testing_support::painted_box;
using testing_support::surface;

// The cell and mark spans, in area pixels, of the 8 x 9 glyph in the
// 240 x 240 editing area; each cell shares its last line with the next.
struct Span {
    int first = 0;
    int last = 0;
};
inline constexpr Span glyph_cell_columns[8] = {{0, 29},    {29, 59},   {59, 89},   {89, 119},
                                               {119, 149}, {149, 179}, {179, 209}, {209, 239}};
inline constexpr Span glyph_mark_columns[8] = {{9, 19},    {39, 49},   {69, 79},   {99, 109},
                                               {129, 139}, {159, 169}, {189, 199}, {219, 229}};
inline constexpr Span glyph_cell_rows[9] = {{0, 26},    {26, 52},   {52, 79},
                                            {79, 106},  {106, 132}, {132, 159},
                                            {159, 186}, {186, 212}, {212, 239}};
inline constexpr Span glyph_mark_rows[9] = {{8, 17},    {35, 43},   {61, 70},
                                            {88, 97},   {115, 123}, {141, 150},
                                            {168, 177}, {195, 203}, {221, 230}};

// The editing area of the edit menu: page rows 6-20, columns 1-30.
inline constexpr PixelRect editor_area = {144, 8, 383, 247};
inline constexpr int editor_left = editor_area.left;
inline constexpr int editor_top = editor_area.top;

// The screen pixels of the glyph's spans at (row, col).
constexpr PixelRect glyph_span_box(const Span& row, const Span& col) {
    return PixelRect{row.first, col.first, row.last, col.last}.translated(editor_top, editor_left);
}

inline PixelRect glyph_mark_box(int row, int col) {
    return glyph_span_box(glyph_mark_rows[row], glyph_mark_columns[col]);
}

inline PixelRect glyph_cell_box(int row, int col) {
    return glyph_span_box(glyph_cell_rows[row], glyph_cell_columns[col]);
}

// The screen pixel in the middle of a cell of the edit menu's editing area,
// as the mouse tokens of a key script write it: "X,Y".
inline std::string at_cell(int row, int col) {
    const int x = editor_left + (glyph_cell_columns[col].first + glyph_cell_columns[col].last) / 2;
    const int y = editor_top + (glyph_cell_rows[row].first + glyph_cell_rows[row].last) / 2;
    return std::to_string(x) + "," + std::to_string(y);
}

}  // namespace editing_tests
