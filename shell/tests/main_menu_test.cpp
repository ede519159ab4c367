#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "console/display.h"
#include "console/keyboard.h"
#include "font/editor_font.h"
#include "menus/list_runner.h"
#include "testing/screen_reader.h"
#include "text/cp437.h"

namespace {

using testing_support::Cell;
using testing_support::HeadlessSession;
using testing_support::read_cell;
using testing_support::read_row_utf8;
using testing_support::read_text;
using testing_support::read_text_utf8;

constexpr int bar_columns[] = {3, 18, 34, 50, 66};

// The file and edit entries returning at once, so that the loop alone is tested.
const shell::MainMenuActions no_dialogues = {[] {}, [] {}};

// Runs the loop; true when it returned (the quit question answered yes),
// false when the keys ran out while it waited.
bool run_loop(const shell::MainMenuActions& actions = no_dialogues) {
    return testing_support::runs_to_its_end([&] { shell::run_main_menu(actions); });
}

std::vector<int> highlighted_entries() {
    std::vector<int> entries;
    for (int i = 0; i < 5; ++i)
        if (read_cell(2, bar_columns[i]).background == 7) entries.push_back(i + 1);
    return entries;
}

bool work_area_is_black() {
    for (int row = 4; row <= 21; ++row)
        for (int col = 0; col < 80; col += 1) {
            const Cell cell = read_cell(row, col);
            if (cell.ch != ' ' || cell.background != 0) return false;
        }
    return true;
}

// A stand-in dialogue that scribbles over the work area (and, for the edit
// menu, over the frame) the way the real ones do.
void scribble(int row) {
    console::set_background(console::Colour::red);
    console::set_foreground(console::Colour::light_grey);
    console::move_to(row, 0);
    console::put_text(std::string(80, 'W'));
}

TEST(MainMenu, FirstScreenShowsTheFrameAndTheBarOnFichero) {
    HeadlessSession session;
    font::font_image = {.first_code = 32, .glyphs = std::vector<font::QlGlyph>(1)};
    EXPECT_FALSE(run_loop());
    // The font in memory is an empty one of 256 characters.
    EXPECT_EQ(font::ql_font_bytes(font::font_image),
              font::ql_font_bytes(font::blank_editor_font()));
    EXPECT_EQ(static_cast<unsigned char>(read_text(1, 0, 1)[0]), 218);
    EXPECT_EQ(static_cast<unsigned char>(read_text(1, 79, 1)[0]), 191);
    EXPECT_EQ(static_cast<unsigned char>(read_text(2, 0, 1)[0]), 179);
    EXPECT_EQ(static_cast<unsigned char>(read_text(2, 79, 1)[0]), 179);
    EXPECT_EQ(static_cast<unsigned char>(read_text(3, 0, 1)[0]), 192);
    EXPECT_EQ(read_cell(3, 40), (Cell{196, 2, 0, false, true}));
    EXPECT_EQ(read_text_utf8(2, 1, 78),
              "   Salida         Explica         Fichero         Edición         Opciones    ");
    EXPECT_EQ(highlighted_entries(), std::vector<int>({3}));
    // Hot letters: underlined green, on black or, for the current entry, on grey.
    const std::vector<std::pair<int, std::uint8_t>> hot = {
        {4, 'S'}, {20, 'x'}, {35, 'F'}, {51, 'E'}, {67, 'O'}};
    for (const auto& [col, letter] : hot) {
        SCOPED_TRACE(col);
        const Cell cell = read_cell(2, col);
        EXPECT_EQ(cell.ch, letter);
        EXPECT_TRUE(cell.underline);
        EXPECT_EQ(cell.foreground, 2);
        EXPECT_EQ(cell.background, col == 35 ? 7 : 0);
    }
    EXPECT_EQ(read_cell(2, 6), (Cell{'l', 7, 0, false, true}));
    EXPECT_EQ(read_cell(2, 37), (Cell{'c', 0, 7, false, true}));
    EXPECT_NE(read_row_utf8(22).find("Elige una de las opciones"), std::string::npos);
}

struct QuitCase {
    std::string keys;
    bool ended;       // the loop returned
    int highlighted;  // when it did not
};

TEST(MainMenu, TheQuitQuestionAndItsAnswers) {
    const std::vector<QuitCase> cases = {
        {"<Esc>s", true, 0},       {"<Esc>S", true, 0},
        {"<Esc><Enter>", true, 0}, {"<Left><Left><Enter>s", true, 0},
        {"s<Enter>", true, 0},     {"<Esc>n", false, 1},
        {"<Esc><Esc>", false, 1},  {"<Left><Left><Enter>N", false, 1},
    };
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.keys);
        HeadlessSession session(c.keys);
        EXPECT_EQ(run_loop(), c.ended);
        if (!c.ended) {
            EXPECT_EQ(highlighted_entries(), std::vector<int>({c.highlighted}));
            EXPECT_TRUE(work_area_is_black());
        }
    }
    HeadlessSession session("<Esc>");
    EXPECT_FALSE(run_loop());
    EXPECT_NE(read_row_utf8(22).find("¿Quieres terminar el programa?"), std::string::npos);
}

TEST(MainMenu, DispatchesAndClearsTheWorkAreaAfterEveryAction) {
    int file_runs = 0;
    int edit_runs = 0;
    shell::MainMenuActions actions = no_dialogues;
    actions.file_menu = [&] {
        ++file_runs;
        scribble(10);
    };
    actions.edit_menu = [&] {
        ++edit_runs;
        scribble(1);
        scribble(2);
        scribble(12);
    };
    {
        HeadlessSession session("<Enter>");
        EXPECT_FALSE(run_loop(actions));
        EXPECT_EQ(file_runs, 1);
        EXPECT_EQ(highlighted_entries(), std::vector<int>({3}));
        EXPECT_TRUE(work_area_is_black());
    }
    {
        HeadlessSession session("e");
        EXPECT_FALSE(run_loop(actions));
        EXPECT_EQ(edit_runs, 1);
        // The frame comes back over what the edit menu drew.
        EXPECT_EQ(static_cast<unsigned char>(read_text(1, 0, 1)[0]), 218);
        EXPECT_EQ(read_cell(1, 40), (Cell{196, 2, 0, false, true}));
        EXPECT_EQ(highlighted_entries(), std::vector<int>({4}));
        EXPECT_TRUE(work_area_is_black());
    }
    {
        HeadlessSession session("x<Esc>");
        EXPECT_FALSE(run_loop(actions));
        EXPECT_EQ(highlighted_entries(), std::vector<int>({2}));
        EXPECT_TRUE(work_area_is_black());
    }
    {
        // Dialogues that return at once bring the bar back on their entry.
        HeadlessSession session("f<Right><Enter>");
        EXPECT_FALSE(run_loop());
        EXPECT_EQ(highlighted_entries(), std::vector<int>({4}));
    }
}

TEST(MainMenu, OptionsSwitchSoundOnAndTheNextRefusedKeyBeeps) {
    // Sound starts off: "o" opens the options, "s" switches sound on, and
    // Left, which the options menu refuses, beeps at once.
    HeadlessSession session("os<Left>", false);
    console::sound_enabled = 0;
    EXPECT_FALSE(run_loop());
    EXPECT_EQ(console::sound_enabled, 1);
    EXPECT_EQ(read_text_utf8(5, 69, 9), "Encendido");
    EXPECT_EQ(session.tones(), std::vector<std::string>({"50 Hz 100 ms"}));
    console::sound_enabled = 0;
}

// Memory running out inside a dialogue, at any depth, ends it with the red
// "Falta memoria" (waiting for Space), and the bar comes back on its entry
// over a cleared work area.
TEST(MainMenu, MemoryRunningOutEndsTheDialogueWithTheErrorAndBackToTheBar) {
    shell::MainMenuActions actions = no_dialogues;
    actions.file_menu = [] {
        scribble(10);
        throw std::bad_alloc();
    };
    actions.edit_menu = [] {
        scribble(1);
        // Thrown from inside a list that the dialogue runs.
        const menus::OptionList list =
            menus::option_list_create(menus::ListKind::column, {12, 10, 20, 30}, 2,
                                      [](std::int32_t) -> std::string { throw std::bad_alloc(); });
        menus::choose_from_list(list, 1, "Elige");
    };
    for (const char* keys : {"<Enter>", "e"}) {
        SCOPED_TRACE(keys);
        {
            HeadlessSession session(keys, true);
            EXPECT_FALSE(run_loop(actions));
            EXPECT_EQ(read_row_utf8(22), "Falta memoria");
            EXPECT_EQ(read_cell(22, 0).background, 4);
            EXPECT_EQ(read_cell(23, 79).background, 4);
            EXPECT_EQ(read_row_utf8(23), "Pulsa ESPACIO para continuar:");
            EXPECT_EQ(session.tones(), std::vector<std::string>({"100 Hz 1000 ms"}));
        }
        HeadlessSession session(std::string(keys) + "<Space>");
        EXPECT_FALSE(run_loop(actions));
        EXPECT_EQ(highlighted_entries(), std::vector<int>({keys[0] == 'e' ? 4 : 3}));
        EXPECT_TRUE(work_area_is_black());
        EXPECT_EQ(read_cell(1, 40), (Cell{196, 2, 0, false, true}));
        EXPECT_NE(read_row_utf8(22).find("Elige una de las opciones"), std::string::npos);
    }
    // The same for a font named from outside, before the bar first shows.
    actions.open_font = [](std::string_view) { throw std::bad_alloc(); };
    HeadlessSession session("<Space>", true);
    EXPECT_FALSE(
        testing_support::runs_to_its_end([&] { shell::run_main_menu(actions, "fuente.qls"); }));
    EXPECT_EQ(session.tones(), std::vector<std::string>({"100 Hz 1000 ms"}));
    EXPECT_EQ(highlighted_entries(), std::vector<int>({3}));
    EXPECT_NE(read_row_utf8(22).find("Elige una de las opciones"), std::string::npos);
}

}  // namespace
