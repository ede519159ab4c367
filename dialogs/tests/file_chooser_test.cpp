/*
 * Runs the file chooser against real files in a temporary directory, with scripted keys and a
 * screen that can be read back. A test creates its files, sets the global sort switch, opens a
 * session with its keys and then calls the chooser. When the keys run out the chooser is left by
 * an exception with its panel still on the screen, which is how the list, highlight and scroll
 * markers are examined; when the keys finish the choice, the returned name is checked instead. The
 * session must exist before the chooser is called, and each run has one of its own.
 */
#include "dialogs/file_chooser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/screen_reader.h"
#include "testing/temporary_directory.h"
#include "text/cp437.h"

namespace {

// The chosen name without its extension; empty when nothing was chosen.
std::string chosen_name(const std::optional<dialogs::ChosenFile>& chosen) {
    return chosen ? chosen->name : "";
}

namespace fs = std::filesystem;
using testing_support::HeadlessSession;
using testing_support::read_cell;
using testing_support::read_row_utf8;
using testing_support::read_text_utf8;
using testing_support::ScriptEnded;

// Each test runs in a fresh empty directory of its own, made current, as a
// user who starts the editor in a folder of fonts.
class FileChooserTest : public ::testing::Test {
protected:
    // The sort switch is global and outlives a test, so it is cleared on both sides; a test that
    // relies on sorted names sets it to 1 itself.
    void SetUp() override { dialogs::sort_file_names = 0; }
    void TearDown() override { dialogs::sort_file_names = 0; }
    // The content does not matter, as these tests look only at names.
    static void touch(const fs::path& path) { std::ofstream(path) << "x"; }

    // The names the file system lists, in its order.
    static std::vector<std::string> listed_in_directory_order() {
        // The file system's order is unspecified, so it is asked for at run time and not written
        // down as a fixed list. Hidden files and directories are dropped here because the chooser
        // does not list them either.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator("."))
            if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
                names.push_back(entry.path().filename().string());
        return names;
    }

    testing_support::TemporaryDirectory directory_{"chooser", testing_support::MakeCurrent::yes};
};

// Runs the chooser until it waits for a key the script does not have.
void run_until_waiting(const std::string& mask, const std::string& extension) {
    // The caller's session must still be open here, and its screen is read after this returns.
    EXPECT_THROW(dialogs::choose_file("", mask, extension), ScriptEnded);
}

TEST_F(FileChooserTest, ListsTheNamesSortedOrInTheirOwnOrder) {
    for (const char* name : {"ZETA.QLS", "ALFA.QLS", "BETA.QLS", ".OCULTA.QLS"}) touch(name);
    // Its name fits the pattern, so only its being a directory can keep it off the list.
    fs::create_directory("CARPETA.QLS");

    dialogs::sort_file_names = 1;
    {
        HeadlessSession session;
        // The extension is given in small letters while the files have capitals: matching ignores
        // case.
        run_until_waiting("*", "qls");
        EXPECT_EQ(read_text_utf8(12, 31, 8), "ALFA.QLS");
        EXPECT_EQ(read_text_utf8(13, 31, 8), "BETA.QLS");
        EXPECT_EQ(read_text_utf8(14, 31, 8), "ZETA.QLS");
        // Three names fill rows 12 to 14, so a blank row 15 shows that neither the hidden file nor
        // the directory was added.
        EXPECT_EQ(read_text_utf8(15, 31, 19), std::string(19, ' '))
            << "no hidden file, no directory";
        EXPECT_EQ(read_cell(12, 31).background, 7) << "item 1 is highlighted";
        EXPECT_EQ(read_cell(13, 31).background, 0);
        // The corners, 218 and 217 in code page 437, leave 19 columns (31-49) and 9 rows (12-20)
        // inside the frame for the list.
        EXPECT_EQ(read_cell(11, 30), (testing_support::Cell{218, 2, 0}));
        EXPECT_EQ(read_cell(21, 50), (testing_support::Cell{217, 2, 0}));
        EXPECT_EQ(read_row_utf8(22), "Elige uno de los ficheros");
    }

    dialogs::sort_file_names = 0;
    {
        HeadlessSession session;
        run_until_waiting("*", "qls");
        // Read while the directory is unchanged, so the chooser and this loop meet the same
        // entries.
        const auto order = listed_in_directory_order();
        ASSERT_EQ(order.size(), 3u);
        for (std::size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(read_text_utf8(12 + static_cast<int>(i), 31, 8), order[i]);
    }
}

// Only the last dot separates the extension, so "a.b.qls" gives "a.b", and a name without a dot
// comes back whole.
TEST_F(FileChooserTest, ReturnsTheChosenNameWithoutItsExtension) {
    struct Case {
        const char* file;
        const char* result;
    };
    const Case cases[] = {
        {"FUENTE.QLS", "FUENTE"}, {"a.b.qls", "a.b"},
        {"sinpunto", "sinpunto"}, {"una fuente muy larga.qls", "una fuente muy larga"},
        {"Ñandú.qls", "Ñandú"},
    };
    // All the files exist before the first choice, so each mask has to pick its own out of five.
    for (const Case& c : cases) touch(c.file);
    for (const Case& c : cases) {
        HeadlessSession session("<Enter>");
        // The whole name as the mask, with no extension, finds just that file.
        const std::string mask = *platform::utf8_to_cp437(c.file);
        EXPECT_EQ(platform::cp437_to_utf8(chosen_name(dialogs::choose_file("", mask, ""))),
                  c.result)
            << c.file;
    }
}

TEST_F(FileChooserTest, ChoosesAmongSeveralAndEscChoosesNothing) {
    for (const char* name : {"C.QLS", "A.QLS", "B.QLS"}) touch(name);
    dialogs::sort_file_names = 1;
    {
        // The highlight starts on the first sorted name, A, so two steps down reach C.
        HeadlessSession session("<Down><Down><Enter>");
        EXPECT_EQ(chosen_name(dialogs::choose_file("", "*", "QLS")), "C");
    }
    {
        // Moving the highlight before Esc must not count as a choice.
        HeadlessSession session("<Down><Esc>");
        EXPECT_EQ(chosen_name(dialogs::choose_file("", "*", "QLS")), "");
    }
}

TEST_F(FileChooserTest, NoMatchingFileIsNoticedWithThePattern) {
    touch("FUENTE.QLS");
    struct Case {
        const char* directory;
        const char* mask;
        const char* extension;
        const char* notice;
    };
    // The pattern shown is the directory, the mask and then a dot with the extension; an empty
    // extension drops the dot too. A directory that does not exist gets the same notice as one
    // with no match.
    const Case cases[] = {
        {"", "*", "fnt", "No se encontrado ningún fichero \"*.fnt\""},
        {"", "X*", "", "No se encontrado ningún fichero \"X*\""},
        {"nada\\", "*", "qls", "No se encontrado ningún fichero \"nada\\*.qls\""},
    };
    for (const Case& c : cases) {
        {
            // The first run has no key, so it stops with the notice still up and can be read; the
            // second run gives the key and shows what comes after.
            HeadlessSession session;
            EXPECT_THROW(dialogs::choose_file(c.directory, c.mask, c.extension), ScriptEnded);
            EXPECT_EQ(read_row_utf8(22), c.notice);
        }
        HeadlessSession session("<Space>");
        EXPECT_EQ(chosen_name(dialogs::choose_file(c.directory, c.mask, c.extension)), "");
        EXPECT_EQ(read_row_utf8(22), "") << "the notice is gone after its key";
    }
}

TEST_F(FileChooserTest, TwelveNamesScrollWithTheirMarkers) {
    // The zero in front of 1 to 9 keeps the sorted order equal to the numeric one: without it N10
    // would come before N2.
    for (int i = 1; i <= 12; ++i) touch((i < 10 ? "N0" : "N") + std::to_string(i) + ".QLS");
    dialogs::sort_file_names = 1;
    // Codes 0x19 and 0x18 are the down and up arrows of code page 437, repeated over the 19
    // columns of the list; they are compared as raw bytes, not as UTF-8.
    const std::string down_markers(19, '\x19');
    const std::string up_markers(19, '\x18');
    {
        HeadlessSession session;
        run_until_waiting("*", "qls");
        // Of the nine rows the last goes to the marker, which leaves eight names: row 12 shows N01
        // and row 19 shows N08.
        for (int row = 12; row <= 19; ++row)
            EXPECT_EQ(read_text_utf8(row, 31, 7), "N0" + std::to_string(row - 11) + ".QLS");
        EXPECT_EQ(testing_support::read_text(20, 31, 19), down_markers);
        EXPECT_EQ(read_cell(20, 40).foreground, 4);
        EXPECT_EQ(read_row_utf8(22), "Elige uno de los ficheros");
    }
    {
        // The fifth step down scrolls: items 3 to 9 between both markers.
        HeadlessSession session("<Down><Down><Down><Down><Down>");
        run_until_waiting("*", "qls");
        EXPECT_EQ(testing_support::read_text(12, 31, 19), up_markers);
        EXPECT_EQ(read_text_utf8(13, 31, 7), "N03.QLS");
        // With the top marker in row 12, row 13 holds item 3, so the highlighted item 6 stands in
        // row 16.
        EXPECT_EQ(read_text_utf8(16, 31, 7), "N06.QLS");
        EXPECT_EQ(read_cell(16, 31).background, 7);
        EXPECT_EQ(testing_support::read_text(20, 31, 19), down_markers);
    }
    {
        HeadlessSession session("<PgDn><PgDn><Enter>");
        EXPECT_EQ(chosen_name(dialogs::choose_file("", "*", "qls")), "N12");
        // At the end of the list nothing is left below, so row 20 holds a name again. It is read
        // after the choice, while the panel is still on the screen.
        EXPECT_EQ(read_text_utf8(20, 31, 7), "N12.QLS") << "the last item replaces the markers";
    }
}

// No match gives an empty optional and not a list of zero names, so callers must test for it
// before counting.
TEST_F(FileChooserTest, ScanGivesNullWhenNothingMatches) {
    EXPECT_FALSE(dialogs::scan_directory("*").has_value());
    touch("UNO.QLS");
    touch("DOS.QLS");
    const auto names = dialogs::scan_directory("*.qls");
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(console::name_list_count(*names), 2);
}

}  // namespace
