/*
 * Runs the message line operations in a headless session that plays scripted keys and logs the
 * tones, then reads the page back cell by cell. A script holding a key that ends the wait lets the
 * call return, and the test checks the answer, the tones and the cleared band. A script without
 * one makes the wait throw ScriptEnded, which leaves the screen as the user would see it during
 * the wait, ready to be compared. Tests open their session before they draw or read anything.
 */
#include "messages/message_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/display.h"
#include "console/keyboard.h"
#include "testing/screen_reader.h"
#include "text/cp437.h"

namespace {

using namespace messages;
using testing_support::Cell;
using testing_support::HeadlessSession;
using testing_support::read_cell;
using testing_support::read_row_utf8;
using testing_support::read_text_utf8;
using testing_support::ScriptEnded;

using Tones = std::vector<std::string>;
// The log writes a tone as its frequency and length. This one comes from the key wait when it
// refuses a key; the next is the beep(100, 1.0) of show_error.
const std::string rejection = "50 Hz 100 ms";
const std::string error_tone = "100 Hz 1000 ms";

// Both band rows are empty on the colour, over all 80 columns.
void expect_band_cleared(std::uint8_t colour) {
    // A cleared cell reads as a blank whose foreground equals its background. Both ends and the
    // middle of the row are sampled, so a fill that stops short of column 79 is noticed.
    for (int row : {22, 23}) {
        EXPECT_EQ(read_row_utf8(row), "") << "row " << row;
        for (int col : {0, 40, 79})
            EXPECT_EQ(read_cell(row, col), (Cell{' ', colour, colour})) << row << "," << col;
    }
}

// The text starts at column 0 of the row in the colours given.
void expect_text(int row, const std::string& utf8, std::uint8_t fg, std::uint8_t bg) {
    // The row is read back without its trailing blanks, so a prompt that ends in a blank is
    // expected without it.
    EXPECT_EQ(read_row_utf8(row), utf8) << "row " << row;
    EXPECT_EQ(read_cell(row, 0).foreground, fg) << "row " << row;
    EXPECT_EQ(read_cell(row, 0).background, bg) << "row " << row;
    // Column 79 lies beyond the short texts used here and shows that the background covers the
    // whole row, not just the letters.
    EXPECT_EQ(read_cell(row, 79).background, bg) << "row " << row;
}

// Something on the rows around the band, which no operation may touch.
void mark_neighbours() {
    // Blue is none of the colours the band takes in these tests, so a fill that spills onto row 21
    // would change the colour checked in expect_neighbours_kept.
    console::set_foreground(console::Colour::light_grey);
    console::set_background(console::Colour::blue);
    console::move_to(21, 0);
    console::put_text("encima");
    console::move_to(24, 0);
    console::put_text("debajo");
}

void expect_neighbours_kept() {
    EXPECT_EQ(read_row_utf8(21), "encima");
    EXPECT_EQ(read_row_utf8(24), "debajo");
    EXPECT_EQ(read_cell(21, 0), (Cell{'e', 7, 1}));
}

TEST(MessageLineTest, ClearLeavesTheColourAsBackground) {
    HeadlessSession session;
    mark_neighbours();
    // Old text inside the band, which the clearing has to remove.
    console::move_to(22, 5);
    console::put_text("viejo");
    clear_message_line(console::Colour::red);
    expect_band_cleared(4);
    expect_neighbours_kept();
    EXPECT_EQ(console::display.background, 4);
    console::move_to(22, 0);
    console::put_text("x");  // drawn on red without a set_background
    // The foreground is still the light grey, 7, set in mark_neighbours: clearing changes the
    // background setting and leaves the ink alone.
    EXPECT_EQ(read_cell(22, 0), (Cell{'x', 7, 4}));
}

TEST(AskYesNoTest, AcceptedKeysGiveTheAnswer) {
    struct Case {
        std::string keys;
        std::uint8_t answer;
    };
    const Case cases[] = {{"S", 1}, {"s", 1}, {"<Enter>", 1}, {"N", 0}, {"n", 0}, {"<Esc>", 0}};
    for (const auto& c : cases) {
        // Each case has a session of its own, so keys and tones do not carry over. Sound is on,
        // which gives the empty log its meaning: an accepted key makes no tone.
        HeadlessSession session(c.keys, /*sound_on=*/true);
        EXPECT_EQ(ask_yes_no("¿Seguro?"_cp437), c.answer) << c.keys;
        EXPECT_EQ(session.tones(), Tones{}) << c.keys;
    }
}

TEST(AskYesNoTest, ShowsTheQuestionAndThePromptWhileWaiting) {
    HeadlessSession session;
    mark_neighbours();
    // With no keys the exception leaves ask_yes_no before its closing clear_message_line, so both
    // rows are still there to read.
    EXPECT_THROW(ask_yes_no("¿Quieres terminar el programa?"_cp437), ScriptEnded);
    expect_text(22, "¿Quieres terminar el programa?", 7, 0);
    expect_text(23, "ENTER, s: Sí.  ESC, n: No", 2, 0);
    expect_neighbours_kept();
}

TEST(AskYesNoTest, OtherKeysSoundTheRejectionAndTheBandIsClearedAfter) {
    // x and F1 are refused with one tone each, then n answers. The y behind it is never read,
    // which last_key shows by still being n.
    HeadlessSession session("x<F1>ny", /*sound_on=*/true);
    mark_neighbours();
    EXPECT_EQ(ask_yes_no("¿Seguro?"_cp437), 0);
    EXPECT_EQ(session.tones(), (Tones{rejection, rejection}));
    EXPECT_EQ(console::last_key, 'n');
    expect_band_cleared(0);
    expect_neighbours_kept();
    EXPECT_EQ(console::display.background, 0);
}

TEST(AskYesNoTest, ALongQuestionIsCutAt80) {
    HeadlessSession session;
    std::string question;
    // The letters differ from one column to the next, so a text shifted by one cell would not pass
    // for the right one.
    for (int i = 0; i < 100; ++i) question += static_cast<char>('a' + i % 26);
    EXPECT_THROW(ask_yes_no(question), ScriptEnded);
    EXPECT_EQ(read_row_utf8(22), question.substr(0, 80));
    // The question is written after the prompt, so the cursor column tells where the question
    // ended: 80, one past the last cell.
    EXPECT_EQ(console::display.column, 80);  // the cursor went no further
    EXPECT_EQ(read_row_utf8(23), "ENTER, s: Sí.  ESC, n: No");
}

TEST(WaitNoticeTest, ShowsTheTextWithDotsAndTheWaitPrompt) {
    HeadlessSession session;  // no keys: it must not wait
    // A background other than black beforehand shows that the notice sets its own and does not
    // inherit the caller's.
    console::set_background(console::Colour::cyan);
    show_wait_notice("Leyendo fuente");
    EXPECT_EQ(read_text_utf8(22, 0, 19), "Leyendo fuente...  ");
    EXPECT_EQ(read_cell(22, 0), (Cell{'L', 7, 0}));
    // The 14 letters fill columns 0 to 13 and the dots 14 to 16; the blank takes column 17, which
    // puts the cursor at 18.
    EXPECT_EQ(read_cell(22, 16), (Cell{'.', 7, 0}));
    expect_text(23, "Espera un momento, por favor.", 2, 0);
    EXPECT_EQ(console::display.background, 0);
    EXPECT_EQ(console::display.column, 18);  // the blank of "... " was drawn
}

TEST(ShowErrorTest, ShowsOnRedAndSoundsTheToneBeforeReadingKeys) {
    HeadlessSession session("", /*sound_on=*/true);
    mark_neighbours();
    EXPECT_THROW(show_error("No encuentro el fichero"), ScriptEnded);
    // The script is empty, so a tone in the log must have sounded before the first key was asked
    // for.
    EXPECT_EQ(session.tones(), Tones{error_tone});
    expect_text(22, "No encuentro el fichero", 7, 4);
    expect_text(23, "Pulsa ESPACIO para continuar:", 7, 4);
    // The prompt with its closing blank is 30 characters long, so column 30 is the first cell it
    // leaves untouched: plain red.
    EXPECT_EQ(read_cell(23, 30), (Cell{' ', 4, 4}));
    expect_neighbours_kept();
}

TEST(ShowErrorTest, OnlySpaceEndsIt) {
    HeadlessSession session("<Enter><Esc>x<Space>", /*sound_on=*/true);
    show_error("Error");
    // One error tone, then a rejection each for Enter, Esc and x; Space ends the wait without a
    // sound.
    EXPECT_EQ(session.tones(), (Tones{error_tone, rejection, rejection, rejection}));
    EXPECT_EQ(console::last_key, console::key_space);
    expect_band_cleared(0);
    EXPECT_EQ(console::display.background, 0);
}

TEST(ShowErrorTest, SilentWithSoundOff) {
    // Enter would bring a rejection tone on top of the error tone, so the empty log covers both
    // kinds.
    HeadlessSession session("<Enter><Space>", /*sound_on=*/false);
    show_error("Error");
    EXPECT_EQ(session.tones(), Tones{});
    EXPECT_EQ(console::last_key, console::key_space);
    expect_band_cleared(0);
}

TEST(ShowErrorTest, ALongTextShowsItsFirst80Characters) {
    HeadlessSession session;
    std::string text;
    for (int i = 0; i < 100; ++i) text += static_cast<char>('A' + i % 26);
    EXPECT_THROW(show_error(text), ScriptEnded);
    EXPECT_EQ(read_row_utf8(22), text.substr(0, 80));
}

TEST(ShowNoticeTest, AnyKeyEndsItAndIsConsumed) {
    // A function key, a letter and Esc each end the notice. The a behind them must still be
    // waiting afterwards, which proves that exactly one key was taken.
    for (const std::string keys : {"<F1>a", "xa", "<Esc>a"}) {
        HeadlessSession session(keys, /*sound_on=*/true);
        show_notice("Fuente leída"_cp437);
        EXPECT_EQ(session.tones(), Tones{}) << keys;
        expect_band_cleared(0);
        EXPECT_EQ(console::display.background, 0);
        EXPECT_EQ(console::read_key(), 'a') << keys;
    }
}

TEST(ShowNoticeTest, ShowsTheTextAndThePromptWhileWaiting) {
    HeadlessSession session;
    EXPECT_THROW(show_notice("Fuente leída"_cp437), ScriptEnded);
    expect_text(22, "Fuente leída", 7, 0);
    expect_text(23, "Pulsa una tecla para continuar:", 2, 0);
}

TEST(KeyHelpTest, ShowsBothLinesBlackOnGreenAndStays) {
    HeadlessSession session;  // no keys: it must not wait
    mark_neighbours();
    // A wait would throw here for lack of keys, so reaching the checks shows that the call
    // returned by itself.
    show_key_help("Flechas: mover", "ENTER: aceptar  ESC: salir");
    expect_text(22, "Flechas: mover", 0, 2);
    expect_text(23, "ENTER: aceptar  ESC: salir", 0, 2);
    EXPECT_EQ(console::display.background, 2);
    expect_neighbours_kept();
}

TEST(FatalStopTest, ShowsTheErrorAndEndsWithStatus1AfterSpace) {
    HeadlessSession session("<Enter><Space>", /*sound_on=*/true);
    // The statement runs in a child process, which lets this one outlive the exit and test its
    // status. Enter is refused first, so the program ends only at Space; the empty pattern accepts
    // whatever was written to the error stream.
    EXPECT_EXIT(fatal_stop("Este ordenador no dispone de gráficos"_cp437),
                ::testing::ExitedWithCode(1), "");
    // The run above was a copy of this process; it shared the sound log.
    EXPECT_EQ(session.tones(), (Tones{error_tone, rejection}));
}

}  // namespace
