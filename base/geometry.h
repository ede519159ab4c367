// Points and rectangles, one pair of types for every layer: page cells for
// the editor's screens and pixels for drawing finer than a cell. The unit
// is part of the type, so a cell rectangle is never passed where pixels are
// meant. Rectangles are inclusive, as the screens are laid out: a frame from
// column 0 to 79 is {top, 0, bottom, 79}.
#pragma once

#include <algorithm>
#include <ostream>

namespace base {

enum class Unit { cell, pixel };

template <Unit U>
struct Point {
    int row = 0;
    int col = 0;
    bool operator==(const Point&) const = default;
};

template <Unit U>
struct Rect {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    // The rectangle of `height` rows and `width` columns from (top, left).
    static constexpr Rect sized(int top_edge, int left_edge, int height_count, int width_count) {
        return {top_edge, left_edge, top_edge + height_count - 1, left_edge + width_count - 1};
    }

    constexpr int width() const { return right - left + 1; }
    constexpr int height() const { return bottom - top + 1; }
    constexpr bool empty() const { return bottom < top || right < left; }
    constexpr Point<U> top_left() const { return {top, left}; }

    // The rectangle inside a one-unit frame drawn on this one's edge.
    constexpr Rect inner() const { return {top + 1, left + 1, bottom - 1, right - 1}; }
    constexpr bool contains(Point<U> p) const {
        return p.row >= top && p.row <= bottom && p.col >= left && p.col <= right;
    }
    // The part shared with `other`; empty() when they do not meet.
    constexpr Rect intersect(const Rect& other) const {
        return {std::max(top, other.top), std::max(left, other.left),
                std::min(bottom, other.bottom), std::min(right, other.right)};
    }
    constexpr Rect translated(int rows, int cols) const {
        return {top + rows, left + cols, bottom + rows, right + cols};
    }
    bool operator==(const Rect&) const = default;
};

// How points and rectangles print in test failures and logs:
// "(row 3, col 79)", "rows 1-3, cols 0-79".
template <Unit U>
std::ostream& operator<<(std::ostream& out, const Point<U>& p) {
    return out << "(row " << p.row << ", col " << p.col << ")";
}
template <Unit U>
std::ostream& operator<<(std::ostream& out, const Rect<U>& r) {
    return out << "rows " << r.top << "-" << r.bottom << ", cols " << r.left << "-" << r.right;
}

using CellPoint = Point<Unit::cell>;
using CellRect = Rect<Unit::cell>;
using PixelPoint = Point<Unit::pixel>;
using PixelRect = Rect<Unit::pixel>;

}  // namespace base
