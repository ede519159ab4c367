// The range a partial QL font is saved back in, and the history of the
// editor's font.
#include "font/range_save.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "font/editor_font.h"
#include "font/font_history.h"

namespace {

using font::FontOrigin;
using font::SourceFormat;

// Puts ink in one row of each given code and leaves every other glyph blank. The codes index the
// 256 glyphs directly, so they must be below 256.
font::QlFont inked_at(std::initializer_list<unsigned> codes) {
    font::QlFont font = font::blank_editor_font();
    for (const unsigned code : codes) font.glyphs[code][4] = 0x18;
    return font;
}

TEST(RangeSave, WidensToTheSmallestRangeRoundTheCircle) {
    struct Case {
        std::uint8_t first;
        unsigned count;
        std::initializer_list<unsigned> inked;
        std::uint8_t widened_first;
        unsigned widened_count;
    };
    // The smallest range is the whole circle less its longest run of codes that are neither in the
    // old range nor inked. For 32-127 with ink at 10 and 200 the runs are 11-31 (21 codes),
    // 128-199 (72) and 201-9 (65); dropping the 72 leaves 184 codes, starting at 200.
    const Case cases[] = {
        {32, 96, {200}, 32, 169},               // 32-200, not 200-127
        {32, 96, {10}, 10, 118},                // 10-127
        {32, 96, {10, 200}, 200, 184},          // 200-127 round past 255 leaves out 128-199
        {32, 96, {0}, 0, 128},                  // 0-127
        {32, 96, {64, 100}, 32, 96},            // inside: nothing to widen
        {200, 96, {100}, 200, 157},             // 200-100
        {200, 96, {150}, 150, 146},             // 150-39
        {240, 32, {16}, 240, 33},               // 240-16
        {128, 160, {64}, 128, 193},             // Minerva's 128-31 with 64: 128-64
        {32, 96, {0, 31, 128, 255}, 255, 130},  // 255-128 leaves out 129-254
    };
    for (const Case& c : cases) {
        const FontOrigin origin{SourceFormat::ql, c.first, c.count};
        const font::QlFont font = inked_at(c.inked);
        const FontOrigin widened = font::widened_origin(font, origin);
        // The braces turn the byte into an int, which would otherwise be printed as a character.
        EXPECT_EQ(widened.first_code, c.widened_first) << int{c.first} << " " << c.count;
        EXPECT_EQ(widened.count, c.widened_count) << int{c.first} << " " << c.count;
        EXPECT_EQ(widened.format, SourceFormat::ql);
        // There is ink outside exactly when widening changes the range, so the two functions must
        // agree in every case.
        EXPECT_EQ(font::has_ink_outside(font, origin),
                  c.widened_first != c.first || c.widened_count != c.count);
        // The widened range must take in all the ink, leaving nothing for a second widening.
        EXPECT_FALSE(font::has_ink_outside(font, widened));
    }
}

TEST(RangeSave, TheFontInARangeHoldsItsCodesInTheQlsOrder) {
    const font::QlFont font = inked_at({250, 3});
    // The 32 codes from 240 are 240-255 at indices 0-15, then 0-15 at indices 16-31. So code 250
    // is glyph 10 and code 3 is glyph 19.
    const font::QlFont part = font::font_in_origin_range(font, {SourceFormat::ql, 240, 32});
    ASSERT_EQ(part.glyphs.size(), 32u);
    EXPECT_EQ(part.first_code, 240);
    EXPECT_EQ(part.glyphs[10], font.glyphs[250]);
    EXPECT_EQ(part.glyphs[19], font.glyphs[3]);
    EXPECT_EQ(font::codes_text(240, 32), "240-15");
    // Partial means a QL origin with fewer than 256 codes; a full QL font and a full C text are
    // both not partial.
    EXPECT_TRUE(font::is_partial_ql({SourceFormat::ql, 32, 96}));
    EXPECT_FALSE(font::is_partial_ql({SourceFormat::ql, 0, 256}));
    EXPECT_FALSE(font::is_partial_ql({SourceFormat::c_text, 0, 256}));
}

// The history, the image and its origin are globals, so each test starts from an empty history and
// a blank font, and leaves the same behind.
class FontHistory : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        font::clear_font_history();
        font::font_image = font::blank_editor_font();
        font::font_origin = {};
    }
};

TEST_F(FontHistory, UndoesAndRedoesFontAndOriginInTurn) {
    EXPECT_EQ(font::undo_font_change(), std::nullopt);
    // The state is taken before the change and handed over after it, so the history can compare
    // the two and return to the earlier one.
    auto before = font::current_font_state();
    font::font_image = inked_at({65});
    font::font_origin = {SourceFormat::ql, 32, 96};
    font::record_font_change("Leer P32.qls", before);
    before = font::current_font_state();
    font::font_image = inked_at({65, 66});
    font::record_font_change("Copiar 65 en 66", before);
    // A change that changes nothing is no step.
    font::record_font_change("Borrar la fuente", font::current_font_state());

    // Undo returns the name of the step it takes back, the latest first, and nullopt once none is
    // left.
    EXPECT_EQ(font::undo_font_change(), "Copiar 65 en 66");
    EXPECT_EQ(font::font_image, inked_at({65}));
    EXPECT_EQ(font::undo_font_change(), "Leer P32.qls");
    EXPECT_EQ(font::font_image, font::blank_editor_font());
    // Reading the file changed the origin along with the glyphs, so one undo must restore both.
    EXPECT_EQ(font::font_origin, FontOrigin{});
    EXPECT_EQ(font::undo_font_change(), std::nullopt);
    EXPECT_EQ(font::redo_font_change(), "Leer P32.qls");
    EXPECT_EQ(font::font_origin, (FontOrigin{SourceFormat::ql, 32, 96}));
    // A new step forgets the one undone.
    before = font::current_font_state();
    // The copy of 65 to 66 is still waiting to be redone here; recording another change drops it,
    // and redo then has nothing to give.
    font::font_image = inked_at({1});
    font::record_font_change("Editar 1", before);
    EXPECT_EQ(font::redo_font_change(), std::nullopt);
    EXPECT_EQ(font::undo_font_change(), "Editar 1");
    // The undo returns to the state after the redone read, not to the blank font.
    EXPECT_EQ(font::font_image, inked_at({65}));
}

}  // namespace
