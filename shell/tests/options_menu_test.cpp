/*
 * Runs the options menu on a headless screen with scripted keys, then checks both what it drew and
 * the three global option flags it changes. Each test opens a session with its keys, sets the
 * flags through a scoped guard, runs the menu and reads the screen and flags back. The checks must
 * come before the guard goes out of scope, since its destructor clears the flags.
 */
#include "shell/options_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keyboard.h"
#include "dialogs/file_chooser.h"
#include "editing/edit_menu.h"
#include "testing/screen_reader.h"
#include "text/cp437.h"

namespace {

using testing_support::Cell;
using testing_support::HeadlessSession;
using testing_support::read_cell;
using testing_support::read_text;
using testing_support::read_text_utf8;

// Sets the three options, and puts them back to off when the test ends.
struct Options {
    Options(std::uint8_t sound, std::uint8_t full_font, std::uint8_t sorted) {
        console::sound_enabled = sound;
        editing::show_full_font = full_font;
        dialogs::sort_file_names = sorted;
    }
    ~Options() { Options::set(0, 0, 0); }
    static void set(std::uint8_t sound, std::uint8_t full_font, std::uint8_t sorted) {
        console::sound_enabled = sound;
        editing::show_full_font = full_font;
        dialogs::sort_file_names = sorted;
    }
};

// True when the menu returned by itself, as after Esc; false when the keys ran out while it still
// waited.
bool run_options() {
    return testing_support::runs_to_its_end(shell::options_menu);
}

// Looks for background 7 in column 60 of the three entry rows; 0 means that none is highlighted.
int highlighted_row() {
    for (int row = 5; row <= 7; ++row)
        if (read_cell(row, 60).background == 7) return row;
    return 0;
}

TEST(OptionsMenu, PanelMenuAndValues) {
    HeadlessSession session;
    Options options(0, 1, 0);
    EXPECT_FALSE(run_options());
    // Where char is signed, 218 would read as -38, hence the cast before comparing box-drawing
    // codes.
    EXPECT_EQ(static_cast<unsigned char>(read_text(4, 59, 1)[0]), 218);
    EXPECT_EQ(static_cast<unsigned char>(read_text(4, 79, 1)[0]), 191);
    EXPECT_EQ(static_cast<unsigned char>(read_text(8, 59, 1)[0]), 192);
    EXPECT_EQ(static_cast<unsigned char>(read_text(8, 79, 1)[0]), 217);
    EXPECT_EQ(read_cell(6, 79), (Cell{179, 2, 0, false, true}));
    EXPECT_EQ(read_text_utf8(5, 60, 19), " Sonido  Apagado   ");
    EXPECT_EQ(read_text_utf8(6, 60, 19), " Juego   Visible   ");
    EXPECT_EQ(read_text_utf8(7, 60, 19), " Orden   No        ");
    EXPECT_EQ(read_cell(5, 69), (Cell{'A', 2, 0, false, true}));
    EXPECT_EQ(highlighted_row(), 5);
    EXPECT_EQ(read_cell(6, 61), (Cell{'J', 2, 0, true, true}));
}

struct SwitchCase {
    std::string keys;
    bool returned;
    std::vector<int> flags;  // sound, full font, sorted afterwards
    // Padded to the longer word of each pair, so that a leftover of "Encendido" behind "Apagado"
    // fails the comparison.
    std::vector<std::string> values;
    // Screen row, 5 to 7; not checked when the menu returned.
    int highlighted;
};

// Flips add up within a script: "jj" ends with Juego off again. In the Up and Enter case, Up wraps
// from row 5 to 7 and Enter turns Orden on, then Up and Enter turn Juego on at row 6.
TEST(OptionsMenu, ChoosingAnEntryFlipsItsOption) {
    const std::vector<SwitchCase> cases = {
        {"<Esc>", true, {0, 0, 0}, {"Apagado  ", "Oculto ", "No"}, 0},
        {"<Enter>", false, {1, 0, 0}, {"Encendido", "Oculto ", "No"}, 5},
        {"jj", false, {0, 0, 0}, {"Apagado  ", "Oculto ", "No"}, 6},
        {"J", false, {0, 1, 0}, {"Apagado  ", "Visible", "No"}, 6},
        {"o", false, {0, 0, 1}, {"Apagado  ", "Oculto ", "Sí"}, 7},
        {"<Up><Enter><Up><Enter>", false, {0, 1, 1}, {"Apagado  ", "Visible", "Sí"}, 6},
        {"s<Esc>", true, {1, 0, 0}, {"Encendido", "Oculto ", "No"}, 0},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.keys);
        HeadlessSession session(c.keys);
        Options options(0, 0, 0);
        EXPECT_EQ(run_options(), c.returned);
        EXPECT_EQ(std::vector<int>(
                      {console::sound_enabled, editing::show_full_font, dialogs::sort_file_names}),
                  c.flags);
        for (int i = 0; i < 3; ++i) {
            const std::string& value = c.values[static_cast<std::size_t>(i)];
            // Counts screen cells, not UTF-8 bytes: "Sí" is three bytes but two cells.
            const auto cells = static_cast<int>(platform::utf8_to_cp437(value)->size());
            EXPECT_EQ(read_text_utf8(5 + i, 69, cells), value);
        }
        if (!c.returned) {
            EXPECT_EQ(highlighted_row(), c.highlighted);
        }
    }
}

TEST(OptionsMenu, SoundSwitchedOnBeepsForTheVeryNextRefusedKey) {
    HeadlessSession session("s<Left>s<Left>");
    Options options(0, 0, 0);
    EXPECT_FALSE(run_options());
    // On, one beep; off again, silence.
    EXPECT_EQ(session.tones(), std::vector<std::string>({"50 Hz 100 ms"}));
    EXPECT_EQ(console::sound_enabled, 0);
}

}  // namespace
