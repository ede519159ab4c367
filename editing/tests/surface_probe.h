// Reading the headless surface's pixels back for the drawing tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>

#include "platform/host_factory.h"

namespace editing_tests {

// An inclusive pixel rectangle.
struct PixelBox {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    bool operator==(const PixelBox&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PixelBox& box) {
    return out << "x " << box.x1 << "-" << box.x2 << ", y " << box.y1 << "-" << box.y2;
}

inline platform::Surface& surface() {
    return *platform::current_surface();
}

inline void fill_surface(std::uint8_t colour) {
    surface().pixels.fill(colour);
}

// The smallest box holding every pixel of the colour inside `within`; none
// when there is no such pixel.
inline std::optional<PixelBox> bounding_box(std::uint8_t colour,
                                            PixelBox within = {0, 0, 639, 479}) {
    std::optional<PixelBox> box;
    for (int y = within.y1; y <= within.y2; ++y)
        for (int x = within.x1; x <= within.x2; ++x) {
            if (surface().at(x, y) != colour) continue;
            if (!box) {
                box = PixelBox{x, y, x, y};
                continue;
            }
            box->x1 = std::min(box->x1, x);
            box->y1 = std::min(box->y1, y);
            box->x2 = std::max(box->x2, x);
            box->y2 = std::max(box->y2, y);
        }
    return box;
}

// True when every pixel of the box has the colour.
inline bool solid(const PixelBox& box, std::uint8_t colour) {
    for (int y = box.y1; y <= box.y2; ++y)
        for (int x = box.x1; x <= box.x2; ++x)
            if (surface().at(x, y) != colour) return false;
    return true;
}

// The box painted in `colour`, when the colour forms exactly one solid box.
inline std::optional<PixelBox> painted_box(std::uint8_t colour,
                                           PixelBox within = {0, 0, 639, 479}) {
    const auto box = bounding_box(colour, within);
    if (!box || !solid(*box, colour)) return std::nullopt;
    return box;
}

inline PixelBox shifted(const PixelBox& box, int dx, int dy) {
    return {box.x1 + dx, box.y1 + dy, box.x2 + dx, box.y2 + dy};
}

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
inline constexpr int editor_left = 8;
inline constexpr int editor_top = 144;
inline constexpr PixelBox editor_area = {8, 144, 247, 383};

inline PixelBox glyph_mark_box(int row, int col) {
    return shifted({glyph_mark_columns[col].first, glyph_mark_rows[row].first,
                    glyph_mark_columns[col].last, glyph_mark_rows[row].last},
                   editor_left, editor_top);
}

inline PixelBox glyph_cell_box(int row, int col) {
    return shifted({glyph_cell_columns[col].first, glyph_cell_rows[row].first,
                    glyph_cell_columns[col].last, glyph_cell_rows[row].last},
                   editor_left, editor_top);
}

}  // namespace editing_tests
