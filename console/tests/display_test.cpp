/*
 * Draws text, numbers, fills and scrolls on a headless screen and reads the result back from its
 * pixels, either as decoded cells or bit by bit against the font. Calls take page rows while the
 * display state holds grid rows, three more, so both countings appear in the expectations. A
 * session is opened before drawing, and table tests open a new one for each case so that no
 * earlier drawing or cursor position leaks in. The last test starts the host itself without
 * graphics and looks at captured standard output instead.
 */
#include "console/display.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/host_factory.h"
#include "testing/screen_reader.h"
#include "testing/surface_probe.h"
#include "text/cp437.h"

namespace {

using namespace console;
using testing_support::Cell;
using testing_support::HeadlessSession;
using testing_support::read_cell;
using testing_support::read_row_utf8;
using testing_support::read_text;
using testing_support::read_text_utf8;
using testing_support::surface;

// The glyph bits of code ch at pixel row i, as drawn in the cell at page
// (row, column), compared pixel by pixel: a mirrored bit, a swapped row or
// a cell drawn one row off fails.
void expect_cell_pixels(int page_row, int column, std::uint8_t ch, std::uint8_t fg, std::uint8_t bg,
                        bool underline = false) {
    const auto& font = screen_font();
    for (int i = 0; i < 16; ++i) {
        // The underline takes the place of glyph row 14 and is not merged with it, so the whole
        // row is expected in the foreground. Otherwise the glyph's 16 bytes start at code x 16.
        const std::uint8_t pattern =
            (underline && i == 14)
                ? 0xFF
                : font[static_cast<std::size_t>(ch) * 16 + static_cast<std::size_t>(i)];
        for (int bit = 0; bit < 8; ++bit) {
            // Bit 7 is the leftmost pixel: bit 0 of the loop tests 0x80 and bit 7 tests 0x01.
            const std::uint8_t expected = (pattern & (0x80 >> bit)) ? fg : bg;
            // Page row 7, column 3 is grid row 10, so its pixels start at x 24, y 160. A failed
            // assertion leaves this helper at once, so one wrong cell reports one pixel and not
            // 128.
            ASSERT_EQ(surface().at(column * 8 + bit, (page_row + 3) * 16 + i), expected)
                << "glyph " << int{ch} << " pixel row " << i << " bit " << bit;
        }
    }
}

TEST(ScreenFontTest, GlyphsAreInCodePage437Order) {
    const auto& font = screen_font();
    // Takes the 16 bytes of one glyph as a string; for 'A', code 65, they start at byte 1040. The
    // length is passed because glyph rows are often zero, which would otherwise end the string.
    const auto glyph = [&](int code) {
        return std::string(
            reinterpret_cast<const char*>(&font[static_cast<std::size_t>(code) * 16]), 16);
    };
    EXPECT_EQ(glyph(0), std::string(16, '\0'));
    EXPECT_EQ(glyph(' '), std::string(16, '\0'));
    EXPECT_EQ(glyph('A'),
              std::string("\x00\x00\x10\x38\x6c\xc6\xc6\xfe\xc6\xc6\xc6\xc6\x00\x00\x00\x00", 16));
    EXPECT_EQ(glyph('F'),
              std::string("\x00\x00\xfe\x66\x62\x68\x78\x68\x60\x60\x60\xf0\x00\x00\x00\x00", 16));
    EXPECT_EQ(
        glyph(0x82),
        std::string("\x00\x0c\x18\x30\x00\x7c\xc6\xfe\xc0\xc0\xc6\x7c\x00\x00\x00\x00", 16));  // é
    EXPECT_EQ(
        glyph(0xC4),
        std::string("\x00\x00\x00\x00\x00\x00\x00\xff\x00\x00\x00\x00\x00\x00\x00\x00", 16));  // ─
    EXPECT_EQ(
        glyph(0x01),
        std::string("\x00\x00\x7e\x81\xa5\x81\x81\xbd\x99\x81\x81\x7e\x00\x00\x00\x00", 16));  // ☺
    EXPECT_EQ(glyph(0xDB), std::string(16, '\xff'));  // █
}

TEST(DisplayTest, StartsOnACleanGraphicsScreenWithTheDefaults) {
    HeadlessSession session;
    EXPECT_EQ(display.graphics, 1);
    // The cursor is held in grid rows, so 3 is page row 0.
    EXPECT_EQ(display.row, 3);
    EXPECT_EQ(display.column, 0);
    EXPECT_EQ(display.foreground, 7);
    EXPECT_EQ(display.background, 0);
    EXPECT_EQ(display.underline, 0);
    EXPECT_EQ(display.font, &screen_font());
    for (const auto pixel : surface().pixels) ASSERT_EQ(pixel, 0);
}

TEST(DisplayTest, TextGoesFromTheCursorToTheRight) {
    HeadlessSession session;
    move_to(5, 10);
    // Forgets the marks left so far, so that the checks below see only what put_text marks.
    surface().clear_changes();
    put_text("");
    EXPECT_EQ(display.row, 8);
    EXPECT_EQ(display.column, 10);
    EXPECT_FALSE(surface().any_changed());
    put_text("abc");
    EXPECT_EQ(display.row, 8);
    EXPECT_EQ(display.column, 13);
    // Exactly the three cells drawn are marked for the window to show.
    for (int row = 0; row < platform::Surface::block_rows; ++row)
        EXPECT_EQ(surface().changed_blocks(row).to_string(),
                  platform::Surface::BlockRow(row == 8 ? 0b111u << 10 : 0u).to_string())
            << row;
    // One cell is read on each side of the text to show that its neighbours stayed blank.
    EXPECT_EQ(read_text(5, 9, 5), " abc ");
    EXPECT_EQ(read_cell(5, 10), (Cell{'a', 7, 0}));
    move_to(0, 0);
    put_text("Edición"_cp437);
    EXPECT_EQ(read_row_utf8(0), "Edición");
    // The last column is still drawn. The cursor then stands at 80, one past the edge, and does
    // not go to the next row.
    move_to(24, 79);
    put_char('z');
    EXPECT_EQ(read_cell(24, 79), (Cell{'z', 7, 0}));
    EXPECT_EQ(display.column, 80);  // no wrap
}

TEST(DisplayTest, AZeroByteEndsTheText) {
    HeadlessSession session;
    move_to(6, 0);
    put_text("XXXXXX");
    // Glyph 0 would repaint its cell: the zero must end the text instead.
    set_background(Colour::red);
    move_to(6, 1);
    // The explicit length 5 keeps the zero and "cd" inside the string; without it the text would
    // end at the zero before put_text ever saw it.
    put_text(std::string("ab\0cd", 5));
    // From column 1 two letters are drawn, so the cursor stops at 3, on the cell the zero would
    // have taken.
    EXPECT_EQ(display.column, 3);
    EXPECT_EQ(read_text(6, 0, 6), "XabXXX");
    // The old 'X' on black shows that neither glyph 0 nor the letter after the zero was drawn on
    // the red background.
    EXPECT_EQ(read_cell(6, 3), (Cell{'X', 7, 0}));
}

TEST(DisplayTest, GlyphsAreDrawnBitForBit) {
    HeadlessSession session;
    // Lopsided glyphs: F, L, 7, b/d and p/q tell a mirrored or shifted cell.
    set_foreground(Colour::yellow);
    set_background(Colour::blue);
    move_to(7, 3);
    put_text("FL7bdpq\x01");
    // Kept as a string so that the loop can take each byte in turn, the last one being code 1, the
    // smiling face.
    const std::string drawn = "FL7bdpq\x01";
    for (std::size_t i = 0; i < drawn.size(); ++i)
        expect_cell_pixels(7, 3 + static_cast<int>(i), static_cast<std::uint8_t>(drawn[i]), 14, 1);
    EXPECT_EQ(read_text_utf8(7, 3, 8), "FL7bdpq☺");
    // The cells around are untouched.
    EXPECT_EQ(read_cell(6, 3), (Cell{' ', 0, 0}));
    EXPECT_EQ(read_cell(8, 3), (Cell{' ', 0, 0}));
    EXPECT_EQ(read_cell(7, 2), (Cell{' ', 0, 0}));
    EXPECT_EQ(read_cell(7, 11), (Cell{' ', 0, 0}));
}

TEST(DisplayTest, EveryByteHasAGlyphAndRepaintsItsWholeCell) {
    HeadlessSession session;
    for (int code = 0; code < 256; ++code) {
        move_to(4, 0);
        set_foreground(Colour::white);
        set_background(Colour::red);
        put_char(0xDB);  // a full block first: nothing of it may stay
        move_to(4, 0);
        // The two colours are always 5 apart modulo 16 and so never equal, which would hide the
        // glyph. Code 27, for example, is drawn in 11 on 0.
        set_foreground(static_cast<Colour>(code % 16));
        set_background(static_cast<Colour>((code + 5) % 16));
        // put_char draws code 0 like any other glyph, whereas put_text takes that byte as the end
        // of the text.
        put_char(static_cast<std::uint8_t>(code));
        expect_cell_pixels(4, 0, static_cast<std::uint8_t>(code),
                           static_cast<std::uint8_t>(code % 16),
                           static_cast<std::uint8_t>((code + 5) % 16));
    }
}

TEST(DisplayTest, PutTextMaxDrawsAtMostTheCount) {
    // Whichever comes first ends the text: its length, a zero byte or the maximum. With "abcdef"
    // and 3 the cursor goes from column 20 to 23.
    struct Case {
        std::string text;
        std::uint8_t max;
        std::string shown;
    };
    const Case cases[] = {{"ab", 80, "ab"},
                          {"abcdef", 3, "abc"},
                          {"abc", 0, ""},
                          {std::string("ab\0cd", 5), 80, "ab"},
                          {"", 5, ""}};
    for (const auto& c : cases) {
        HeadlessSession session;
        move_to(10, 20);
        put_text_max(c.text, c.max);
        EXPECT_EQ(std::size_t{display.column}, 20 + c.shown.size()) << c.shown;
        // Eight cells are read, more than the longest expected text, so that a letter drawn past
        // the limit would show up instead of the padding blanks.
        EXPECT_EQ(read_text(10, 20, 8), c.shown + std::string(8 - c.shown.size(), ' ')) << c.shown;
    }
}

TEST(DisplayTest, NumbersAreRightAlignedAndNeverCut) {
    struct Case {
        bool is_signed;
        // Wide enough for both ranges under test, 4294967295 unsigned and -2147483648 signed; the
        // value is narrowed only at the call.
        std::int64_t value;
        // The least number of cells, padded with blanks on the left. 5 in width 3 gives two blanks
        // and the digit, while 123456 in width 3 takes its six cells.
        int width;
        std::string shown;
    };
    const Case cases[] = {
        {false, 5, 3, "  5"},
        {false, 123456, 3, "123456"},
        {false, 0, 0, "0"},
        {false, 4294967295, 11, " 4294967295"},
        {false, 4294967295, 0, "4294967295"},
        {true, -5, 3, " -5"},
        {true, 42, 1, "42"},
        {true, -2147483648, 11, "-2147483648"},
        {true, -2147483648, 0, "-2147483648"},
        {true, 2147483647, 5, "2147483647"},
        {true, 0, 4, "   0"},
    };
    for (const auto& c : cases) {
        HeadlessSession session;
        move_to(12, 0);
        if (c.is_signed)
            put_signed(static_cast<std::int32_t>(c.value), c.width);
        else
            put_unsigned(static_cast<std::uint32_t>(c.value), c.width);
        // The row is read without its trailing blanks, so the comparison also shows that nothing
        // follows the number.
        EXPECT_EQ(read_row_utf8(12), c.shown) << c.value << " in " << c.width;
        EXPECT_EQ(std::size_t{display.column}, c.shown.size()) << c.value << " in " << c.width;
    }
}

TEST(DisplayTest, UnderlineReplacesPixelRow14Only) {
    HeadlessSession session;
    set_foreground(Colour::green);
    set_background(Colour::black);
    set_underline(1);
    move_to(6, 0);
    put_text(" A_");
    // Underlining counts at the moment of drawing: the three cells already on the screen keep
    // their line, and only the next 'A' comes without one.
    set_underline(0);
    put_char('A');
    // The underlined blank is a green line across row 14 and nothing else.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(surface().at(x, 9 * 16 + y), y == 14 ? 2 : 0) << x << "," << y;
    expect_cell_pixels(6, 1, 'A', 2, 0, true);
    expect_cell_pixels(6, 2, '_', 2, 0, true);  // '_' is row 13: row 14 is added
    expect_cell_pixels(6, 3, 'A', 2, 0, false);
    // The blank still reads as green on black because its underline shows the foreground.
    EXPECT_EQ(read_cell(6, 0), (Cell{' ', 2, 0, true}));
    EXPECT_EQ(read_cell(6, 1), (Cell{'A', 2, 0, true}));
    EXPECT_EQ(read_cell(6, 2), (Cell{'_', 2, 0, true}));
    EXPECT_EQ(read_cell(6, 3), (Cell{'A', 2, 0, false}));
}

TEST(DisplayTest, FillCellsKeepsTheBackgroundAndTheCursor) {
    HeadlessSession session;
    set_background(Colour::blue);
    move_to(3, 3);
    // The bounds are inclusive: rows 5 and 6, columns 10 to 12, six cells. A filled cell has one
    // colour throughout and reads back as a blank with that colour as both foreground and
    // background.
    fill_cells(Colour::red, {5, 10, 6, 12});
    EXPECT_EQ(display.background, 1);
    EXPECT_EQ(display.row, 6);
    EXPECT_EQ(display.column, 3);
    for (int row = 5; row <= 6; ++row)
        for (int col = 10; col <= 12; ++col)
            EXPECT_EQ(read_cell(row, col), (Cell{' ', 4, 4})) << row << "," << col;
    // One cell just outside each side: above, below, left and right.
    for (const auto& [row, col] : {std::pair{4, 10}, {7, 12}, {5, 9}, {6, 13}})
        EXPECT_EQ(read_cell(row, col), (Cell{' ', 0, 0})) << row << "," << col;
    move_to(5, 10);
    put_text("x");
    EXPECT_EQ(read_cell(5, 10), (Cell{'x', 7, 1}));  // on the background, not on red
    EXPECT_EQ(read_cell(5, 11), (Cell{' ', 4, 4}));
}

// Rows 5-10 hold "AAAAAA", "BBBBBB", ... "FFFFFF" from column 0 and an 'x'
// in column 79.
std::string letters_row(int row) {
    // Row 5 gives 'A' and row 10 gives 'F', so a row that has moved can be told by its letter.
    // Meant for rows 5 to 10.
    return std::string(6, static_cast<char>('A' + row - 5));
}

void write_rows() {
    for (int row = 5; row <= 10; ++row) {
        move_to(row, 0);
        put_text(letters_row(row));
        move_to(row, 79);
        put_char('x');
    }
}

// Six letters, 73 blanks and the 'x' make the 80 columns. The 'x' at the far edge shows that a
// scroll moved the row over its full width.
std::string shown_row(int row) {
    return letters_row(row) + std::string(73, ' ') + "x";
}

TEST(DisplayTest, ScrollDownMovesRowsAndFillsTheTopWithTheBackground) {
    HeadlessSession session;
    write_rows();
    set_background(Colour::cyan);
    // Row 5's "AAAAAA" lands in row 6 and so on down to "EEEEEE" in row 10; "FFFFFF" is
    // overwritten. The freed row 5 takes the current background, cyan.
    scroll_cells(ScrollDirection::down, 1, {5, 0, 10, 79});
    for (int col : {0, 40, 79}) EXPECT_EQ(read_cell(5, col), (Cell{' ', 3, 3})) << col;
    for (int row = 6; row <= 10; ++row) EXPECT_EQ(read_row_utf8(row), shown_row(row - 1)) << row;
    EXPECT_EQ(read_row_utf8(11), "");  // row 10's old contents are gone, not pushed out
    EXPECT_EQ(read_row_utf8(4), "");
    EXPECT_EQ(display.background, 3);
}

TEST(DisplayTest, ScrollUpMovesRowsAndFillsTheBottomWithTheBackground) {
    HeadlessSession session;
    write_rows();
    set_background(Colour::magenta);
    // Row 5 now shows row 7's "CCCCCC", row 8 shows "FFFFFF", and the two freed rows 9 and 10 are
    // filled.
    scroll_cells(ScrollDirection::up, 2, {5, 0, 10, 79});
    for (int row = 5; row <= 8; ++row) EXPECT_EQ(read_row_utf8(row), shown_row(row + 2)) << row;
    for (int row = 9; row <= 10; ++row)
        for (int col : {0, 40, 79})
            EXPECT_EQ(read_cell(row, col), (Cell{' ', 5, 5})) << row << "," << col;
    EXPECT_EQ(read_row_utf8(4), "");
    EXPECT_EQ(read_row_utf8(11), "");
}

TEST(DisplayTest, ScrollMovesOnlyTheRectangle) {
    HeadlessSession session;
    write_rows();
    set_background(Colour::green);
    scroll_cells(ScrollDirection::up, 1, {6, 1, 8, 3});  // columns 1-3 of rows 6-8
    EXPECT_EQ(read_text(5, 0, 6), "AAAAAA");
    // Only columns 1 to 3 took row 7's letters; the 'B's at column 0 and from column 4 on stay
    // where they were.
    EXPECT_EQ(read_text(6, 0, 6), "BCCCBB");
    EXPECT_EQ(read_text(7, 0, 6), "CDDDCC");
    EXPECT_EQ(read_text(8, 0, 1), "D");
    for (int col = 1; col <= 3; ++col) EXPECT_EQ(read_cell(8, col), (Cell{' ', 2, 2})) << col;
    EXPECT_EQ(read_text(8, 4, 2), "DD");
    EXPECT_EQ(read_text(9, 0, 6), "EEEEEE");
    // Column 4 reads A, B, C, D, E in rows 5 to 9 before this call and blank, blank, A, B, C after
    // it. That puts 'A' in the middle of row 7 and 'C' in row 9.
    scroll_cells(ScrollDirection::down, 2, {5, 4, 9, 4});  // one column down by two
    EXPECT_EQ(read_text(5, 0, 4), "AAAA");
    EXPECT_EQ(read_cell(5, 4), (Cell{' ', 2, 2}));
    EXPECT_EQ(read_cell(6, 4), (Cell{' ', 2, 2}));
    EXPECT_EQ(read_text(7, 0, 6), "CDDDAC");
    EXPECT_EQ(read_text(9, 0, 6), "EEEECE");
    EXPECT_EQ(read_text(10, 0, 6), "FFFFFF");
}

TEST(DisplayTest, ScrollByMoreThanTheHeightClearsOnlyTheRectangle) {
    HeadlessSession session;
    write_rows();
    set_background(Colour::brown);
    // Ten rows are asked of a rectangle two rows high, so no old row is left to move and both are
    // filled. Rows 6 and 9 show that the count does not reach beyond the rectangle.
    scroll_cells(ScrollDirection::up, 10, {7, 0, 8, 79});
    EXPECT_EQ(read_row_utf8(6), shown_row(6));
    for (int row = 7; row <= 8; ++row)
        for (int col : {0, 79})
            EXPECT_EQ(read_cell(row, col), (Cell{' ', 6, 6})) << row << "," << col;
    EXPECT_EQ(read_row_utf8(9), shown_row(9));
}

TEST(DisplayTest, DrawingOutsideTheScreenIsIgnored) {
    HeadlessSession session;
    move_to(26, 0);  // cell row 29, the last
    put_text("ok");
    move_to(27, 0);  // below the screen
    put_text("no");
    move_to(0, 79);
    put_text("xy");  // y would be column 80
    // This rectangle and the next run past the bottom row, 26, and the last column, 79. The cells
    // checked afterwards lie outside both, so they must still show the earlier text or blanks.
    fill_cells(Colour::red, {24, 70, 40, 120});
    scroll_cells(ScrollDirection::down, 3, {20, 70, 40, 120});
    EXPECT_EQ(read_text(26, 0, 2), "ok");
    EXPECT_EQ(read_cell(0, 79), (Cell{'x', 7, 0}));
    // A 'y' carried over to the next row would stand here.
    EXPECT_EQ(read_cell(1, 0), (Cell{' ', 0, 0}));
}

}  // namespace

namespace {

TEST(TextScreenDisplayTest, WithoutGraphicsTheTextScreenIsUsed) {
    // The terminal plays the text screen; with standard output captured into
    // a file it writes plain lines.
    ::testing::internal::CaptureStdout();
    platform::HostOptions options;
    options.kind = platform::HostOptions::Kind::headless;
    options.no_graphics = true;
    const auto started = platform::start_host(options);
    ASSERT_TRUE(started) << started.error().message;
    // The host was started without graphics, so display.graphics is 0 after this start.
    console::display_start(1);
    EXPECT_EQ(console::display.graphics, 0);
    console::move_to(22, 0);
    console::set_foreground(Colour::light_grey);
    console::put_text("Este ordenador no dispone de gráficos"_cp437);
    console::put_unsigned(42, 4);
    // The display stops before the host it writes through, and both stop before the captured
    // output is collected.
    console::display_stop();
    platform::stop_host();
    const std::string shown = ::testing::internal::GetCapturedStdout();
    // The number is padded to four cells, hence the two blanks before 42. Searching for the line
    // lets other output stand around it.
    EXPECT_NE(shown.find("Este ordenador no dispone de gráficos  42"), std::string::npos) << shown;
}

}  // namespace
