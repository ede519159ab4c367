// The QL strip on the headless host, read back from the surface: the
// sample's pixels against the QL screen model printing the same codes, the
// texts, and the keys it takes.
#include "qlstrip/ql_strip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keyboard.h"
#include "dialogs/file_menu.h"
#include "font/editor_font.h"
#include "font/font_origin.h"
#include "font/range_save.h"
#include "qlscreen/ql_text.h"
#include "qlstrip/strip_drawing.h"
#include "qlstrip/strip_layout.h"
#include "testing/screen_reader.h"
#include "testing/surface_probe.h"

namespace {

using qlscreen::CharSize;
using qlscreen::ScreenMode;
using testing_support::HeadlessSession;
using testing_support::read_text_utf8;

// A font with pixels in every column, different in every glyph, read from
// a QL file of codes 32-127.
font::QlFont patterned_font() {
    font::QlFont font = font::blank_editor_font();
    // 37 is odd, so i * 37 cut to 8 bits differs for every i below 256; within a row the other
    // terms are constant. Two glyphs therefore differ in each of their rows, and a wrong glyph in
    // the sample cannot pass for the right one.
    for (std::size_t i = 0; i < font.glyphs.size(); ++i)
        for (std::size_t r = 0; r < font::ql_glyph_rows; ++r)
            font.glyphs[i][r] = static_cast<std::uint8_t>((i * 37 + r * 91 + 0x5A) ^ (r << 5));
    return font;
}

constexpr font::FontOrigin ascii_origin = {
    .format = font::SourceFormat::ql, .first_code = 32, .count = 96};

// The QL font of the file saved now: codes 32-127 of the editor's font.
font::QlFont ascii_file_font() {
    // Reads font_image at each call, so a test can change a glyph there for a moment to get the
    // font it expects to see.
    return font::font_in_origin_range(font::font_image, ascii_origin);
}

// Sets up the editor's state as after reading the file, and restores the
// strip's settings afterwards.
class QlStrip : public ::testing::Test {
protected:
    void SetUp() override {
        font::font_image = patterned_font();
        // Comes after the font is in place: the test of the names expects no unsaved mark from
        // this state.
        font::mark_font_read(ascii_origin);
        dialogs::file_settings().name = "LETRAS";
        qlstrip::ql_settings = {};
    }
    // The editor's state is global and would carry over into the next test. strip_shown is not put
    // back here; the test that clears it does so itself.
    void TearDown() override {
        dialogs::file_settings() = {};
        font::font_image = font::blank_editor_font();
        font::mark_font_read({});
        qlstrip::ql_settings = {};
    }
};

// What the QL shows after MODE, CHAR_USE of the file's font, CSIZE and
// PRINT of the codes, as the font tool's preview draws it.
qlscreen::QlScreen printed(ScreenMode mode, CharSize size, const std::vector<std::uint8_t>& codes) {
    // With no codes the screen stays blank and serves for its cell size alone, which callers need
    // before they can tell how many codes fit.
    qlscreen::QlScreen screen(mode);
    screen.use_fonts(ascii_file_font(), ascii_file_font());
    screen.set_char_size(size);
    screen.print(codes);
    return screen;
}

// The first codes of a list that fill the sample's width.
std::vector<std::uint8_t> fitting(std::vector<std::uint8_t> codes, const qlscreen::QlScreen& at) {
    // Cuts the list to between 18 and 48 codes. A shorter list would be padded with code 0, but
    // the sample line is longer than 48.
    codes.resize(static_cast<std::size_t>(qlstrip::sample_columns / at.cell_width()));
    return codes;
}

// Every QL pixel of the sample, read from the surface at the strip's
// factors: the first mismatch, or nothing.
std::string sample_mismatch(const qlscreen::QlScreen& expected) {
    // Returning the place as text lets a comparison with "" print where the sample first went
    // wrong. A cell 20 QL rows high starts at screen row (48 - 40) / 2 = 4, and its QL row 19 is
    // read at screen rows 42 and 43.
    const platform::Surface& surface = testing_support::surface();
    const int top = qlstrip::sample_top(expected.cell_height());
    for (int y = 0; y < expected.cell_height(); ++y)
        for (int x = 0; x < qlstrip::sample_columns; ++x)
            for (int dy = 0; dy < qlstrip::ql_row_pixels; ++dy) {
                // The surface holds palette indexes, so the QL colour goes through the strip's
                // screen colour to its index.
                const auto want =
                    console::palette_index(qlstrip::screen_colour(expected.pixel({.row = y, .col = x})));
                const int screen_y = top + y * qlstrip::ql_row_pixels + dy;
                if (surface.at(qlstrip::sample_left + x, screen_y) != want)
                    return "QL pixel " + std::to_string(x) + "," + std::to_string(y) +
                           " (screen row " + std::to_string(screen_y) + ")";
            }
    return {};
}

struct Settings {
    ScreenMode mode;
    CharSize size;
};

std::vector<Settings> every_setting() {
    // Neighbours in this list always differ, so each refresh after a step finds the settings
    // changed and repaints the whole strip.
    std::vector<Settings> all;
    for (const ScreenMode mode : {ScreenMode::mode4, ScreenMode::mode8})
        for (int height = 0; height <= 1; ++height)
            for (int width = 0; width <= 3; ++width) all.push_back({mode, {width, height}});
    return all;
}

std::string describe(const Settings& s) {
    return qlstrip::csize_text(s.size) + " " + qlstrip::mode_text(s.mode);
}

TEST_F(QlStrip, TheLineOfTextIsWhatTheQlPrintsInEverySetting) {
    const auto text = qlscreen::ql_codes_of_utf8(qlstrip::sample_text);
    // The text is dereferenced in the loop, so a failed conversion has to end the test here.
    ASSERT_TRUE(text) << text.error().message;
    HeadlessSession session;
    const qlstrip::StripOnScreen strip;
    for (const Settings& s : every_setting()) {
        SCOPED_TRACE(describe(s));
        qlstrip::ql_settings = {s.mode, s.size};
        // No input is waited for in this loop, so the redraw has to be asked for.
        qlstrip::refresh_strip();
        const qlscreen::QlScreen sizing = printed(s.mode, s.size, {});
        EXPECT_EQ(sample_mismatch(printed(s.mode, s.size, fitting(*text, sizing))), "");
        // Text rows count from the page's first row, so -3 to -1 are the strip's rows 0 to 2. The
        // 16 columns from 40 hold "CSIZE 0,0", a blank and "MODE 4", just as describe joins them.
        EXPECT_EQ(read_text_utf8(-1, 40, 16), describe(s));
    }
}

TEST_F(QlStrip, AnEditedGlyphStandsAmongItsNeighboursAsItIsDrawn) {
    HeadlessSession session;
    const qlstrip::StripOnScreen strip;
    std::vector<std::uint8_t> rows(9, 0);
    const qlstrip::EditedGlyph edited('A', rows);
    // Filled only after the object is made: it keeps the vector's address, not its bytes, so the
    // strip sees these rows and every later flip. The vector is declared first so that it outlives
    // the object.
    rows = {0xFF, 0x81, 0x81, 0x81, 0xFF, 0x81, 0x81, 0x81, 0xFF};
    const font::QlGlyph in_the_font = font::font_image.glyphs['A'];
    for (const Settings& s : every_setting()) {
        SCOPED_TRACE(describe(s));
        qlstrip::ql_settings = {s.mode, s.size};
        qlstrip::refresh_strip();
        const qlscreen::QlScreen sizing = printed(s.mode, s.size, {});
        const int cells = qlstrip::sample_columns / sizing.cell_width();
        std::vector<std::uint8_t> codes;
        // With 48 cells the codes run from 65 - 24 = 41 to 88, and with 18 cells from 56 to 73.
        // All lie within 32-127, so no wrapping is needed here.
        for (int i = 0; i < cells; ++i)
            codes.push_back(static_cast<std::uint8_t>('A' - cells / 2 + i));
        // The QL given the font with the glyph as it stands in the editor.
        font::font_image.glyphs['A'] = {0xFF, 0x81, 0x81, 0x81, 0xFF, 0x81, 0x81, 0x81, 0xFF};
        const qlscreen::QlScreen expected = printed(s.mode, s.size, codes);
        // Put back before the next refresh, so that the glyph on the strip can come only from the
        // edited rows and not from the font.
        font::font_image.glyphs['A'] = in_the_font;
        EXPECT_EQ(sample_mismatch(expected), "");
        // A pixel flipped redraws the sample alone, the texts left as they are.
        rows[2] ^= 0x18;
        qlstrip::refresh_strip();
        // Row 2 is now 0x81 ^ 0x18 = 0x99: columns 3 and 4 are set between the two edges.
        font::font_image.glyphs['A'] = {0xFF, 0x81, 0x99, 0x81, 0xFF, 0x81, 0x81, 0x81, 0xFF};
        const qlscreen::QlScreen flipped = printed(s.mode, s.size, codes);
        font::font_image.glyphs['A'] = in_the_font;
        EXPECT_EQ(sample_mismatch(flipped), "");
        EXPECT_EQ(read_text_utf8(-1, 40, 16), describe(s));
        // The same flip again undoes the first, so every setting starts from the glyph with 0x81
        // in row 2.
        rows[2] ^= 0x18;
    }
}

TEST_F(QlStrip, ItNamesTheFontItsRangeAndAChangeNotYetSaved) {
    HeadlessSession session;
    const qlstrip::StripOnScreen strip;
    qlstrip::refresh_strip();
    EXPECT_EQ(read_text_utf8(-3, 40, 22), "LETRAS                ");
    EXPECT_EQ(read_text_utf8(-3, 64, 16), "F6 CSIZE F7 MODE");
    // The 30 columns reach column 69 and so cover the place of the unsaved mark, columns 58-69;
    // the blanks show that it is absent.
    EXPECT_EQ(read_text_utf8(-2, 40, 30), "códigos 32-127                ");
    // Flips one pixel in the font without marking it saved, which makes it differ from the saved
    // copy.
    font::font_image.glyphs[65][0] ^= 1;
    qlstrip::refresh_strip();
    EXPECT_EQ(read_text_utf8(-2, 58, 12), "* sin grabar");
    font::mark_font_saved(font::font_image);
    qlstrip::refresh_strip();
    // The mark is never erased by itself: the change of the unsaved state clears the whole strip
    // to paper before the texts are drawn again.
    EXPECT_EQ(read_text_utf8(-2, 58, 12), "            ");
    font::mark_font_read({});
    dialogs::file_settings().name.clear();
    qlstrip::refresh_strip();
    EXPECT_EQ(read_text_utf8(-3, 40, 22), "(sin nombre)          ");
    EXPECT_EQ(read_text_utf8(-2, 40, 13), "códigos 0-255");
}

TEST_F(QlStrip, TheDroppedColumnsAreNamedInRedAtWidthsZeroAndTwo) {
    HeadlessSession session;
    const qlstrip::StripOnScreen strip;
    const std::string dropped = "columnas 6-7 perdidas";
    for (const Settings& s : every_setting()) {
        SCOPED_TRACE(describe(s));
        qlstrip::ql_settings = {s.mode, s.size};
        qlstrip::refresh_strip();
        // The mode plays no part: widths 0 and 2 give cells of 6 or 12 columns in either. As the
        // widths go 0, 1, 2, 3, the text must come and go in turn, so a leftover from the setting
        // before would show.
        const bool drops = s.size.width == 0 || s.size.width == 2;
        EXPECT_EQ(read_text_utf8(-1, 58, 21), drops ? dropped : std::string(21, ' '));
        if (drops) {
            EXPECT_EQ(testing_support::read_cell(-1, 58).foreground,
                      console::palette_index(console::Colour::light_red));
        }
    }
}

TEST_F(QlStrip, TheEditedGlyphsDroppedColumnsAreRed) {
    HeadlessSession session;
    const qlstrip::StripOnScreen strip;
    // Every pixel is set, so a column's top left pixel is enough to tell its colour.
    const std::vector<std::uint8_t> rows(9, 0xFF);
    const qlstrip::EditedGlyph edited('A', rows);
    const platform::Surface& surface = testing_support::surface();
    const auto colour_of_column = [&](int col) {
        return surface.at(qlstrip::glyph_pixels.left + col * qlstrip::glyph_column_pixels,
                          qlstrip::glyph_pixels.top);
    };
    const auto white = console::palette_index(console::Colour::white);
    // Light red marks a set pixel in a dropped column; a clear one there would be the darker red.
    const auto red = console::palette_index(console::Colour::light_red);
    qlstrip::refresh_strip();  // CSIZE 0,0
    EXPECT_EQ(colour_of_column(5), white);
    EXPECT_EQ(colour_of_column(6), red);
    EXPECT_EQ(colour_of_column(7), red);
    // Width 1 draws all eight glyph columns, so 6 and 7 turn from red to white.
    qlstrip::ql_settings.size = {1, 0};
    qlstrip::refresh_strip();
    EXPECT_EQ(colour_of_column(6), white);
    EXPECT_EQ(colour_of_column(7), white);
}

TEST_F(QlStrip, F6AndF7ChangeTheSettingsWhereTheStripsKeysAreTaken) {
    HeadlessSession session("<F6><F6><F7>x<F6>", /*sound_on=*/true);
    const qlstrip::StripOnScreen strip;
    {
        // The hook lasts until the end of this block. Within it the wait takes F6, F6 and F7 for
        // the strip and returns only at x, leaving the last F6 of the script for the read after
        // the block.
        const qlstrip::StripKeys keys;
        EXPECT_EQ(console::read_key(), 'x');
        EXPECT_EQ(session.rejection_tones(), 0);
        EXPECT_EQ((qlstrip::ql_settings.size), (CharSize{2, 0}));
        EXPECT_EQ(qlstrip::ql_settings.mode, ScreenMode::mode8);
        EXPECT_EQ(read_text_utf8(-1, 40, 16), "CSIZE 2,0 MODE 8");
    }
    // Where the strip's keys are not taken, F6 reaches the wait as before.
    EXPECT_EQ(console::read_key(), console::key_f6);
    // Still the size from the two steps above: the last F6 was returned as a key and did not step
    // it.
    EXPECT_EQ((qlstrip::ql_settings.size), (CharSize{2, 0}));
}

TEST_F(QlStrip, TheEightSizesComeRoundInTurn) {
    CharSize size;
    std::vector<CharSize> seen;
    // Each result is the input of the next step, so the eighth has to lead back to the starting
    // 0,0.
    for (int i = 0; i < 8; ++i) seen.push_back(size = qlstrip::next_char_size(size));
    EXPECT_EQ(seen, (std::vector<CharSize>{
                        {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 0}}));
}

// Cells are 8 x 16 pixels. 330,40 is row 2, column 41, on the CSIZE setting; 420,40 is column 52,
// on the MODE setting; 200,40 is column 25, on the sample; 200,100 lies below the strip's 48 rows.
TEST_F(QlStrip, AClickOnTheSettingsIsTheirKey) {
    // CSIZE at cell row 2, columns 40-48; MODE at 50-55; elsewhere nothing.
    HeadlessSession session("<click:330,40><click:420,40><click:200,40><click:200,100>x");
    const qlstrip::StripOnScreen strip;
    // Made after the strip, since the keys are hooked only if the strip is already on the screen.
    const qlstrip::StripKeys keys;
    // The presses on the sample and on the page are the wait's, as are the
    // releases.
    int presses = 0;
    // The x ends the loop. Releases pass through it uncounted, as the comparison adds 1 for a
    // press and 0 for anything else.
    for (console::InputEvent event = console::read_input(); !event.is_key();
         event = console::read_input())
        presses += event.pointer.kind == console::PointerAction::Kind::press;
    EXPECT_EQ(presses, 2);
    // One step, from 0,0 to 1,0: the release after the press does not count as a second click.
    EXPECT_EQ((qlstrip::ql_settings.size), (CharSize{1, 0}));
    EXPECT_EQ(qlstrip::ql_settings.mode, ScreenMode::mode8);
}

TEST_F(QlStrip, NothingIsDrawnWhenTheStripIsHidden) {
    HeadlessSession session("<F6>");
    qlstrip::strip_shown = 0;
    {
        // strip_shown is looked at only as this object is made, so it has to be 0 before this
        // line.
        const qlstrip::StripOnScreen strip;
        const qlstrip::StripKeys keys;
        qlstrip::refresh_strip();
        EXPECT_FALSE(qlstrip::strip_on_screen());
        EXPECT_EQ(console::read_key(), console::key_f6);
    }
    // Restored before the pixel checks, because a failed ASSERT_EQ leaves the test at once and
    // later tests need the strip shown.
    qlstrip::strip_shown = 1;
    const platform::Surface& surface = testing_support::surface();
    for (int y = 0; y < qlstrip::strip_height; ++y)
        for (int x = 0; x < qlstrip::strip_width; ++x) ASSERT_EQ(surface.at(x, y), 0);
}

}  // namespace
