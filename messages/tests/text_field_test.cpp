/*
 * Drives edit_text with scripted keys in a headless session and reads the field, the indicators at
 * the right of the message line and the tones back. Most scripts stop without Enter or Esc, so the
 * run breaks off at a wait and the screen shows the text and cursor in mid-edit. Scripts that
 * finish are checked for the returned text and for what the field leaves behind. The last test
 * covers draw_rule, which needs no keys at all.
 */
#include "messages/text_field.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/keyboard.h"
#include "testing/screen_reader.h"
#include "text/cp437.h"

namespace {

using testing_support::HeadlessSession;
using testing_support::read_cell;
using testing_support::read_text;
using testing_support::read_text_utf8;

constexpr int field_row = 10;
constexpr int field_col = 20;
constexpr std::uint8_t paper = 1;  // blue field, yellow text
constexpr std::uint8_t ink = 14;
// The place and the colours stay the same for all the tests, so the readers below can use the
// constants; only the capacity varies.
constexpr messages::TextField field_at(std::uint8_t capacity) {
    return {.at = {field_row, field_col},
            .capacity = capacity,
            .paper = console::Colour::blue,
            .ink = console::Colour::yellow};
}

// Runs the field; its result (the text, or nothing for Esc), or nullopt
// when the keys ran out mid-way.
std::optional<std::optional<std::string>> run_field(std::string_view initial,
                                                    std::uint8_t max_length) {
    // The outer optional is empty when the script ran dry, the inner one when Esc ended the field.
    // A test that expects a finished run has to look at the outer one first.
    return testing_support::result_unless_keys_ran_out(
        [&] { return messages::edit_text(initial, field_at(max_length)); });
}

// The cursor cell is the one cell of the field drawn with swapped colours.
std::vector<int> cursor_positions(int max_length) {
    // All matches are collected, not just the first, so a missing cursor or a second one left
    // behind also fails the comparison.
    std::vector<int> positions;
    for (int i = 0; i < max_length; ++i) {
        const auto cell = read_cell(field_row, field_col + i);
        if (cell.background == ink) positions.push_back(i);
    }
    return positions;
}

// The cursor is an index into the field's cells and stops at the last of them. End in a full field
// of 3 gives 2, on the last letter; abc in a field of 8 gives 3, the free cell behind it.
struct EditCase {
    std::string initial;
    std::uint8_t max_length;
    std::string keys;
    std::string text;  // what the field shows (trailing blanks cut)
    int cursor;
    std::string insert_indicator;
};

TEST(TextField, KeySequencesGiveTextCursorAndIndicators) {
    // Inserting into a full field pushes the last letter out: x before ABCDEFGH loses the H, while
    // in replace mode it overwrites the A. After End, d to h fill abc up to 8 letters with the
    // cursor held on cell 7; i pushes out the h there and j the i, which gives abcdefgj. Backspace
    // at cell 0 removes the letter under the cursor, so abc becomes bc.
    const std::vector<EditCase> cases = {
        {"qls", 3, "", "qls", 0, "Insertar "},
        {"qls", 3, "<End>", "qls", 2, "Insertar "},
        {"qls", 3, "<End>x", "qlx", 2, "Insertar "},
        {"qls", 3, "<Ins><End>x", "qlx", 2, "Sustituir"},
        {"qls", 3, "<Right><Right><Right><Right>", "qls", 2, "Insertar "},
        {"ABCDEFGH", 8, "x", "xABCDEFG", 1, "Insertar "},
        {"ABCDEFGH", 8, "<Ins>x", "xBCDEFGH", 1, "Sustituir"},
        {"ABCDEFGH", 8, "<Ins><Ins>x", "xABCDEFG", 1, "Insertar "},
        {"", 8, "<Left><Right><Del><Backspace>", "", 0, "Insertar "},
        {"abc", 8, "<Backspace>", "bc", 0, "Insertar "},
        {"abc", 8, "<End><Backspace>", "ab", 2, "Insertar "},
        {"abc", 8, "<Right><Backspace>", "bc", 0, "Insertar "},
        {"abc", 8, "<Right><Del>", "ac", 1, "Insertar "},
        {"abc", 8, "<End><Del>", "abc", 3, "Insertar "},
        {"abc", 8, "<F5><End>", "", 0, "Insertar "},
        {"abc", 8, "<F5>xy", "xy", 2, "Insertar "},
        {"abc", 8, "<End>de<F4>", "abc", 0, "Insertar "},
        {"abc", 8, "<End>de<F4><End>", "abc", 3, "Insertar "},
        {"abc", 8, "<End><Home>", "abc", 0, "Insertar "},
        {"abc", 8, "<End>defghij", "abcdefgj", 7, "Insertar "},
        {"abc", 8, "<Right>Ñ", "aÑbc", 2, "Insertar "},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.initial << "\" " << c.keys);
        HeadlessSession session(c.keys);
        // The field works in code page 437, one byte per cell, so the UTF-8 of the table is
        // converted first; otherwise Ñ would count as two characters.
        EXPECT_EQ(run_field(platform::utf8_to_cp437(c.initial).value(), c.max_length),
                  std::nullopt);
        std::string shown = read_text_utf8(field_row, field_col, c.max_length);
        // For an all-blank field the search gives npos, and npos + 1 wraps to 0, so the whole
        // string is erased as it should be.
        shown.erase(shown.find_last_not_of(' ') + 1);
        EXPECT_EQ(shown, c.text);
        EXPECT_EQ(cursor_positions(c.max_length), std::vector<int>({c.cursor}));
        // The shorter word carries a blank to fill the same nine cells, 71 to 79, so switching
        // back from Sustituir leaves no letter standing.
        EXPECT_EQ(read_text_utf8(22, 71, 9), c.insert_indicator);
        EXPECT_EQ(read_cell(22, 71).background, 2);
        EXPECT_EQ(read_cell(22, 71).foreground, 0);
    }
}

TEST(TextField, EnterReturnsTheTextAndEscNothing) {
    // The result column holds the text shown at the end. For Esc that is the original again, while
    // the call itself returns nothing.
    struct ResultCase {
        std::string keys;
        std::string result;
        console::KeyCode last;
    };
    const std::vector<ResultCase> cases = {
        {"<Enter>", "fuente", 13},           {"<End>s<Enter>", "fuentes", 13},
        {"<F5>otra<Enter>", "otra", 13},     {"<F5>otra<Esc>", "fuente", 27},
        {"<Del><Ins>zz<Esc>", "fuente", 27},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.keys);
        HeadlessSession session(c.keys);
        const auto result = run_field("fuente", 8);
        // Stops the test here if the script ran dry, because the next check dereferences the
        // result.
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.last == console::key_enter ? std::optional<std::string>(c.result)
                                                        : std::nullopt);
        EXPECT_EQ(console::last_key, c.last);
        // The field shows the returned text with no cursor cell, and the
        // message line is cleared to black.
        EXPECT_EQ(read_text(field_row, field_col, 8),
                  c.result + std::string(8 - c.result.size(), ' '));
        // An empty list means that no cell is left in swapped colours once the field has ended.
        EXPECT_EQ(cursor_positions(8), std::vector<int>());
        EXPECT_EQ(read_cell(22, 71).background, 0);
        EXPECT_EQ(testing_support::read_row_utf8(23), "");
    }
}

TEST(TextField, ShowsHelpSeparatorAndIndicators) {
    HeadlessSession session;
    EXPECT_EQ(run_field("abc", 8), std::nullopt);
    EXPECT_EQ(read_text_utf8(22, 0, 65),
              "Escribe y edita el texto. Puedes usar CURSOR, RETROCESO, SUPRIMIR");
    EXPECT_EQ(read_text_utf8(23, 0, 50), "ENTER: acepta. ESC: anula. F4: original. F5: borra");
    // The separator stands in column 70 of both rows, between the help on its left and the
    // indicators that begin at column 71, black on green like the help.
    EXPECT_EQ(read_cell(22, 70), (testing_support::Cell{179, 0, 2, false, true}));
    EXPECT_EQ(read_cell(23, 70), (testing_support::Cell{179, 0, 2, false, true}));
    EXPECT_EQ(read_text_utf8(23, 71, 9), "minúscula");
    EXPECT_EQ(read_cell(23, 71).background, 2);
    // The field's cells in its own colours.
    EXPECT_EQ(read_cell(field_row, field_col + 1),
              (testing_support::Cell{'b', ink, paper, false, true}));
    EXPECT_EQ(read_cell(field_row, field_col + 7).background, paper);
}

TEST(TextField, FollowsCapsLockWithoutAKeyReachingTheField) {
    HeadlessSession session("<CapsLock>");
    // The indicator changes although the field gets no key from it: the script still runs dry, and
    // the text stays as it was.
    EXPECT_EQ(run_field("abc", 8), std::nullopt);
    EXPECT_EQ(read_text_utf8(23, 71, 9), "MAYUSCULA");
    // Red in place of the green that the lower-case indicator has.
    EXPECT_EQ(read_cell(23, 71).background, 4);
    EXPECT_EQ(read_cell(23, 71).foreground, 0);
    EXPECT_EQ(read_text(field_row, field_col, 3), "abc");

    // The second press turns Caps Lock off again, and the x goes in at cell 0, before the a.
    HeadlessSession again("<CapsLock><CapsLock>x<Enter>");
    EXPECT_EQ(run_field("abc", 8), "xabc");  // the field never changes case
}

TEST(TextField, RefusedKeysBeepAndChangeNothing) {
    // Tab, F1, Up and the byte 0xFF are refused with one tone each; Enter then returns the text
    // untouched.
    HeadlessSession session("<Tab><F1><Up><0xFF><Enter>", true);
    EXPECT_EQ(run_field("abc", 8), "abc");
    EXPECT_EQ(session.rejection_tones(), 4);
}

TEST(TextField, SeparatorRules) {
    HeadlessSession session;
    using console::Colour, console::FrameLine;
    // The shape of the rectangle sets the direction: one row by five columns gives a horizontal
    // rule, and the next call, three rows by one column, a vertical one.
    messages::draw_rule(FrameLine::double_line, {5, 10, 5, 14}, Colour::black, Colour::light_grey);
    messages::draw_rule(FrameLine::single, {7, 3, 9, 3}, Colour::black, Colour::light_grey);
    EXPECT_EQ(read_text(5, 10, 5), std::string(5, static_cast<char>(205)));
    // Column 15 is the first cell past the end at 14 and must stay blank; row 10 below is the same
    // check for the vertical rule.
    EXPECT_EQ(read_cell(5, 15).ch, ' ');
    for (int row = 7; row <= 9; ++row) EXPECT_EQ(read_cell(row, 3).ch, 179) << row;
    EXPECT_EQ(read_cell(10, 3).ch, ' ');
}

}  // namespace
