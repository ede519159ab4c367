/*
 * Checks the edge arithmetic and printed form of cell rectangles, then both outcomes of Result.
 * The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/geometry.h"
#include "base/result.h"

namespace {

using base::CellPoint;
using base::CellRect;

TEST(Rect, EdgesAreInclusive) {
    const CellRect frame{1, 0, 3, 79};
    EXPECT_EQ(frame.width(), 80);
    EXPECT_EQ(frame.height(), 3);
    EXPECT_TRUE(frame.contains(CellPoint{3, 79}));
    EXPECT_FALSE(frame.contains(CellPoint{4, 79}));
    EXPECT_FALSE(frame.contains(CellPoint{1, -1}));
    EXPECT_EQ(CellRect::sized(1, 0, 3, 80), frame);
    EXPECT_EQ(frame.inner(), (CellRect{2, 1, 2, 78}));
}

TEST(Rect, IntersectionIsEmptyWhenApart) {
    const CellRect a{0, 0, 9, 9};
    EXPECT_EQ(a.intersect({5, 5, 20, 20}), (CellRect{5, 5, 9, 9}));
    // Row 10 lies just past the last row of `a`, so the shared part has top 10 and bottom 9. The
    // next check shares the single cell (9, 9), which is enough not to be empty.
    EXPECT_TRUE(a.intersect({10, 0, 12, 9}).empty());
    EXPECT_FALSE(a.intersect({9, 9, 12, 12}).empty());
    // Five insets take the 10 x 10 square through sides of 8, 6, 4 and 2 to {5, 5, 4, 4}.
    EXPECT_TRUE(a.inner().inner().inner().inner().inner().empty());
}

TEST(Rect, PrintsItsEdges) {
    std::ostringstream out;
    out << CellRect{1, 0, 3, 79} << " " << CellPoint{3, 79};
    EXPECT_EQ(out.str(), "rows 1-3, cols 0-79 (row 3, col 79)");
}

base::Result<int> parse_digit(char c) {
    if (c < '0' || c > '9') return base::error(std::string("not a digit: ") + c);
    return c - '0';
}

TEST(Result, HoldsAValueOrAnError) {
    const auto seven = parse_digit('7');
    ASSERT_TRUE(seven);
    EXPECT_EQ(*seven, 7);
    const auto bad = parse_digit('x');
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().message, "not a digit: x");

    const base::Result<void> done = base::ok();
    EXPECT_TRUE(done);
    const base::Result<void> failed = base::error("disk full");
    EXPECT_EQ(failed.error().message, "disk full");
}

TEST(Result, AStringValueIsNotTakenForAnError) {
    // Error has no implicit conversion from a string, so only the value constructor fits.
    const base::Result<std::string> text = std::string("error");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "error");
}

}  // namespace
