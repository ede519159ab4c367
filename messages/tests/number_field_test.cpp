/*
 * Plays key and wheel scripts into edit_number in a headless session, then compares the result
 * with what the field's cells show. A script without Enter or Esc runs dry at the wait and gives
 * nullopt, leaving the field as last drawn. The field is drawn before each wait and not after the
 * last key, so the cells may differ from the value returned: after Esc they still show the stepped
 * value. The session has to be open before run_number is called.
 */
#include "messages/number_field.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/display.h"
#include "console/keyboard.h"
#include "testing/screen_reader.h"

namespace {

using testing_support::HeadlessSession;
using testing_support::read_cell;
using testing_support::read_text;

constexpr int field_row = 8;
constexpr int field_col = 30;

// Runs a 3-cell field for 0-255 from `value`: the value given, or nullopt
// when the keys ran out first; Enter and Esc are told apart by the result's
// flag, which is checked against last_key.
std::optional<std::int16_t> run_number(std::int16_t value) {
    // Stays empty when the script runs out, because the exception leaves edit_number before the
    // assignment below.
    std::optional<messages::NumberEntry> entry;
    testing_support::result_unless_keys_ran_out([&] {
        entry = messages::edit_number(value, {.at = {field_row, field_col},
                                              .width = 3,
                                              .min_value = 0,
                                              .max_value = 255,
                                              .paper = console::Colour::black,
                                              .ink = console::Colour::green});
        // The helper wants a result from what it runs; this one is ignored, since the entry is
        // carried out by reference.
        return 0;
    });
    if (!entry) return std::nullopt;
    // Enter alone sets the flag; Esc also returns a value, the starting one brought within the
    // limits.
    EXPECT_EQ(entry->accepted, console::last_key == console::key_enter);
    return entry->value;
}

struct NumberCase {
    std::int16_t value;
    std::string keys;
    std::string shown;  // the field's 3 cells afterwards
    std::optional<std::int16_t> result;
};

TEST(NumberField, SteppingAndLimitingInZeroTo255) {
    // Limits apply after a key, not before the first drawing: 300 is shown as it is, and Enter or
    // Esc then gives 255. In the same way -5 is shown and comes back as 0. From 250, Right makes
    // 260, which is cut to 255. End and Esc from 65 leave 255 on the screen but return 65.
    const std::vector<NumberCase> cases = {
        {65, "", " 65", std::nullopt},
        {65, "<Up>", " 66", std::nullopt},
        {65, "<Up><Right>", " 76", std::nullopt},
        {65, "<Up><Right><Left><Left>", " 56", std::nullopt},
        {65, "<End>", "255", std::nullopt},
        {65, "<End><Up>", "255", std::nullopt},
        {65, "<Home>", "  0", std::nullopt},
        {65, "<Home><Left>", "  0", std::nullopt},
        {65, "<Home><Down>", "  0", std::nullopt},
        {5, "<Left>", "  0", std::nullopt},
        {250, "<Right>", "255", std::nullopt},
        {100, "<Down>", " 99", std::nullopt},
        {7, "", "  7", std::nullopt},
        {65, "<Up><Up><F4>", " 65", std::nullopt},
        {65, "<Up><Up><F4><Down>", " 64", std::nullopt},
        {65, "<Up><Enter>", " 66", 66},
        {65, "<End><Esc>", "255", 65},
        {300, "", "300", std::nullopt},
        {300, "<Esc>", "300", 255},
        {300, "<Enter>", "300", 255},
        {-5, "<Enter>", " -5", 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.keys);
        HeadlessSession session(c.keys);
        EXPECT_EQ(run_number(c.value), c.result);
        EXPECT_EQ(read_text(field_row, field_col, 3), c.shown);
        // The value is right-aligned, so the last cell holds a digit in each case and its colour
        // is the field's ink, green.
        EXPECT_EQ(read_cell(field_row, field_col + 2).foreground, 2);
        if (c.result) {
            // 27 is Esc and 13 is Enter; the scripts that give a result end in one of the two.
            EXPECT_EQ(console::last_key, c.keys.ends_with("<Esc>") ? 27 : 13);
        }
    }
}

TEST(NumberField, ShowsItsKeysAndClearsTheMessageLineAfter) {
    {
        // This session lives in a block of its own so that it is over before the second one opens.
        // Its empty script keeps the help on the screen.
        HeadlessSession session;
        EXPECT_EQ(run_number(1), std::nullopt);
        EXPECT_EQ(testing_support::read_row_utf8(22),
                  "ARRIBA: +1. ABAJO: -1. DERECHA: +10. IZQUIERDA: -10. F4: original");
        EXPECT_EQ(testing_support::read_row_utf8(23),
                  "ENTER: acepta. ESC: anula. INICIO: menor. FIN: mayor");
    }
    HeadlessSession session("<Enter>");
    // Enter ends the field, which then clears both help rows to black.
    EXPECT_EQ(run_number(1), 1);
    EXPECT_EQ(testing_support::read_row_utf8(22), "");
    EXPECT_EQ(read_cell(22, 0).background, 0);
}

TEST(NumberField, DigitsAndLettersAreRefused) {
    // The digits 1 and 2, the letter and PgUp bring the four tones; only Up counts and makes 11 of
    // 10.
    HeadlessSession session("12a<PgUp><Up><Enter>", true);
    EXPECT_EQ(run_number(10), 11);
    EXPECT_EQ(session.rejection_tones(), 4);
}

TEST(NumberField, StopsAtLimitsSilentlyAndLeavesItsInkOnBlackForTheCaller) {
    HeadlessSession session("<End><Up><Right><Home><Down><Left><Enter>", true);
    // Called directly because run_number fixes the colours, and here paper and ink must differ
    // from the black and green used there. The value goes to 255, stays there for Up and Right,
    // drops to 0 and stays there for Down and Left.
    EXPECT_EQ(messages::edit_number(65, {.at = {field_row, field_col},
                                         .width = 3,
                                         .min_value = 0,
                                         .max_value = 255,
                                         .paper = console::Colour::blue,
                                         .ink = console::Colour::yellow}),
              (messages::NumberEntry{0, true}));
    EXPECT_TRUE(session.tones().empty());
    // What the caller draws next comes out in the field's ink on black.
    console::move_to(5, 0);
    // Drawn without setting a colour: yellow, 14, is left from the field, while the black comes
    // from clear_message_line, which replaced the blue paper.
    console::put_char('A');
    EXPECT_EQ(read_cell(5, 0), (testing_support::Cell{'A', 14, 0, false, true}));
}

}  // namespace

TEST(NumberField, TheWheelStepsAsUpAndDownAndClicksDoNothing) {
    // A notch counts as one key press: five down and one Up from 65 give 61. From 250, ten notches
    // up stop at 255 and two down give 253; adding up all the notches before limiting would give
    // 255 instead.
    const std::vector<NumberCase> cases = {
        {65, "<wheel:1>", " 66", std::nullopt},
        {65, "<wheel:3><Enter>", " 68", 68},
        {65, "<wheel:-5><Up><Enter>", " 61", 61},
        // Each notch is limited as its key is, so turning on past the end
        // and back lands inside the range.
        {250, "<wheel:10><wheel:-2><Enter>", "253", 253},
        {65, "<wheel:2><Esc>", " 67", 65},
        {65, "<click:248,176><drag:0,100,639,479><Enter>", " 65", 65},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.keys);
        HeadlessSession session(c.keys, true);
        EXPECT_EQ(run_number(c.value), c.result);
        EXPECT_EQ(read_text(field_row, field_col, 3), c.shown);
        // Sound is on, so the empty log shows that the click and the drag are passed over without
        // a rejection tone.
        EXPECT_TRUE(session.tones().empty());
        if (c.result) {
            EXPECT_EQ(console::last_key, c.keys.ends_with("<Esc>") ? 27 : 13);
        }
    }
}
