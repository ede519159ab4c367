/*
 * Drives the help menu with scripted keys on a headless screen and checks what is left displayed.
 * Each test opens a session with its keys, runs the help until it returns or the keys run out,
 * then reads cells and rows back. Running out of keys is how a test stops on a chosen screen: with
 * none left, the menu or page that was waiting stays there to be inspected. The tests cover the
 * menu, the text and position of the four pages, and the topic highlighted after a page closes.
 */
#include "shell/help_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/screen_reader.h"

namespace {

using testing_support::HeadlessSession;
using testing_support::read_cell;
using testing_support::read_row_utf8;
using testing_support::read_text_utf8;

// Runs the help; true when it returned, false when the keys ran out.
bool run_help() {
    return testing_support::runs_to_its_end(shell::help_menu);
}

// Finds the menu row whose cell at column 29 has background 7 and turns it into a topic number
// from 1 to 4, so row 13 gives 3. Zero means that no row is highlighted.
int highlighted_topic() {
    for (int row = 11; row <= 14; ++row)
        if (read_cell(row, 29).background == 7) return row - 10;
    return 0;
}

// A page row's text from the page's column, with nothing left of it.
std::string page_text(int row, int column) {
    const std::string whole = read_row_utf8(row);
    // A mismatch here marks the test as failed but does not stop it, so the text is still returned
    // for the caller's own comparison.
    EXPECT_EQ(read_text_utf8(row, 0, column), std::string(static_cast<std::size_t>(column), ' '))
        << "row " << row;
    // The column can serve as a byte offset because the cells before it are expected to be
    // one-byte blanks. A row that ends at or before the column gives an empty string, which also
    // keeps substr within range.
    return whole.size() > static_cast<std::size_t>(column)
               ? whole.substr(static_cast<std::size_t>(column))
               : "";
}

TEST(HelpPages, IntroductionAndTopicMenu) {
    HeadlessSession session;
    EXPECT_FALSE(run_help());
    EXPECT_EQ(page_text(6, 15), "Puedes pedir explicación sobre diferentes aspectos");
    EXPECT_EQ(page_text(7, 15), "de este programa. Elige el que desees y pulsa ESC");
    EXPECT_EQ(page_text(8, 15), "cuando hayas terminado.");
    EXPECT_EQ(read_cell(6, 15).foreground, 7);
    EXPECT_EQ(read_text_utf8(11, 29, 24), " Objetivo del programa  ");
    EXPECT_EQ(read_text_utf8(12, 29, 24), " Manejo de las opciones ");
    EXPECT_EQ(read_text_utf8(13, 29, 24), " Contactar con el autor ");
    EXPECT_EQ(read_text_utf8(14, 29, 24), " Teclas PC y teclas QL  ");
    EXPECT_EQ(highlighted_topic(), 1);
}

struct PageCase {
    std::string keys;
    int first_row;
    // Both expected lines are read from this column, so deeper indentation stays in the text: the
    // keys page starts at 9, and its last line keeps 9 blanks because the table starts at 18.
    int column;
    std::string first_line;
    int last_row;
    std::string last_line;
};

TEST(HelpPages, EachTopicShowsItsPageAloneUntilAKey) {
    const std::vector<PageCase> cases = {
        {"<Enter>", 6, 6, "Este programa permite editar fuentes de letras para usar con un QL.", 20,
         "compilador C68 sd_fount()."},
        {"m", 5, 4, "La opción Fichero admite leer una fuente y grabarla con dos formatos", 19,
         "ficheros cuando se va a leer uno."},
        {"<Down><Down><Enter>", 5, 5,
         "Marbeta es un proyecto abierto. Para hacer una consulta, proponer una", 20,
         "Gracias por ayudar a mejorar el programa."},
        {"<Up><Enter>", 5, 9, "El QL y el PC tienen distintos teclados y algunas teclas", 20,
         "         Retroceso       Ctrl-Izquierda"},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.keys);
        HeadlessSession session(c.keys);
        // False means the page is still waiting for its key, so the checks below see the page and
        // not the menu that follows it.
        EXPECT_FALSE(run_help());
        EXPECT_EQ(page_text(c.first_row, c.column), c.first_line);
        EXPECT_EQ(page_text(c.last_row, c.column), c.last_line);
        EXPECT_EQ(read_cell(c.first_row, c.column + 1).foreground, 7);
        EXPECT_EQ(read_cell(c.first_row, c.column + 1).background, 0);
        // Nothing else in the work area: the introduction and menu are gone.
        for (int row = 4; row < c.first_row; ++row) EXPECT_EQ(read_row_utf8(row), "") << row;
        EXPECT_EQ(read_row_utf8(21), "");
        EXPECT_EQ(read_row_utf8(22), "");
        EXPECT_EQ(read_row_utf8(23), "Pulsa una tecla para continuar:");
    }
}

TEST(HelpPages, KeysPageKeepsTheLeadingBlanksOfItsTable) {
    HeadlessSession session("t");
    EXPECT_FALSE(run_help());
    EXPECT_EQ(read_row_utf8(11), std::string(18, ' ') + "Tecla PC        Equivalente QL");
    EXPECT_EQ(read_row_utf8(18),
              std::string(18, ' ') + "Insert          Mayúsculas-Fijamayúsculas");
    EXPECT_EQ(read_row_utf8(9),
              std::string(9, ' ') + "la función de algunas teclas del PC. Ésta es la relación:");
}

TEST(HelpPages, ContactPageFillsRowsFiveToTwentyInsideTheScreen) {
    HeadlessSession session("c");
    EXPECT_FALSE(run_help());
    EXPECT_NE(read_row_utf8(5), "");
    EXPECT_NE(read_row_utf8(20), "");
    // Nothing left of column 5; the list items are indented within the page.
    for (int row = 5; row <= 20; ++row) page_text(row, 5);
    EXPECT_EQ(page_text(5, 5).substr(0, 7), "Marbeta");
    EXPECT_EQ(page_text(11, 5).substr(0, 4), "  - ");
    // Rows are joined with line breaks, so each searched word must lie whole within one row.
    std::string page;
    for (int row = 5; row <= 20; ++row) page += read_row_utf8(row) + "\n";
    EXPECT_NE(page.find("incidencia"), std::string::npos);
    EXPECT_NE(page.find("--keys"), std::string::npos);
}

struct TurnCase {
    std::string keys;
    bool returned;
    // Compared only when the help did not return; the cases that return carry 0.
    int highlighted;
};

TEST(HelpPages, AfterAPageTheMenuComesBackOnTheNextTopic) {
    // The highlight wraps: four pages opened and closed in turn lead from topic 1 back to 1, as
    // does closing the fourth page, opened directly with "t".
    const std::vector<TurnCase> cases = {
        {"<Esc>", true, 0},     {"<Enter>x", false, 2},  // the key after a page is consumed
        {"m<Enter>", false, 3}, {"<Enter>a<Enter>b<Enter>c<Enter>d", false, 1},
        {"t<F1>", false, 1},    {"<Enter><Enter><Esc>", true, 0},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.keys);
        HeadlessSession session(c.keys);
        EXPECT_EQ(run_help(), c.returned);
        if (!c.returned) {
            EXPECT_EQ(highlighted_topic(), c.highlighted);
            EXPECT_EQ(page_text(6, 15), "Puedes pedir explicación sobre diferentes aspectos");
        } else {
            for (int row = 4; row <= 21; ++row) EXPECT_EQ(read_row_utf8(row), "") << row;
        }
    }
}

}  // namespace
