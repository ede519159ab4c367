#include "dialogs/file_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "dialogs/file_chooser.h"
#include "font/editor_font.h"
#include "font/font_origin.h"
#include "testing/lopsided_font.h"
#include "testing/screen_reader.h"
#include "testing/temporary_directory.h"
#include "text/cp437.h"

namespace {

namespace fs = std::filesystem;
using font::font_image;
using testing_support::HeadlessSession;
using testing_support::lopsided_font_file;
using testing_support::read_cell;
using testing_support::read_row_utf8;
using testing_support::read_text_utf8;
using testing_support::ScriptEnded;
using Bytes = std::vector<std::uint8_t>;

Bytes image_bytes() {
    return font::ql_font_bytes(font_image);
}

void set_image(const Bytes& bytes) {
    font_image = font::parse_editor_font(bytes).value();
}

// A file's bytes as the font images here hold them, and back.
Bytes read_bytes(const fs::path& path) {
    const std::string bytes = testing_support::read_file(path);
    return Bytes(bytes.begin(), bytes.end());
}

void write_bytes(const fs::path& path, const Bytes& bytes) {
    testing_support::write_file(path, std::string(bytes.begin(), bytes.end()));
}

// The image a C-source text holds: its numbers outside the comments, in
// order, as the compiler reads the initialiser.
Bytes numbers_of_c_text(const fs::path& path) {
    const std::string text =
        std::regex_replace(testing_support::read_file(path), std::regex(R"(/\*[^*]*\*/)"), " ");
    Bytes numbers;
    const std::regex number(R"(\d+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
         it != std::sregex_iterator(); ++it)
        numbers.push_back(static_cast<std::uint8_t>(std::stoi(it->str())));
    return numbers;
}

// Each test runs in a fresh directory made current, with the settings of a
// new run, sorting on, and the empty font of start-up in memory.
class FileMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialogs::file_settings() = {};
        dialogs::sort_file_names = 1;
        font_image = font::blank_editor_font();
    }
    void TearDown() override {
        dialogs::file_settings() = {};
        dialogs::sort_file_names = 0;
    }

    // Runs the menu with the keys; they must take it back out with Esc.
    static void run_menu(const std::string& keys) {
        HeadlessSession session(keys);
        dialogs::file_menu();
    }
    // Runs the menu until the keys run out, to read what is on the screen.
    static void run_until_waiting() { EXPECT_THROW(dialogs::file_menu(), ScriptEnded); }

    testing_support::TemporaryDirectory directory_{"menu", testing_support::MakeCurrent::yes};
};

TEST_F(FileMenuTest, StartsWithTheEntriesAndTheStartingValues) {
    HeadlessSession session;
    run_until_waiting();
    EXPECT_EQ(read_cell(4, 20), (testing_support::Cell{218, 2, 0}));
    EXPECT_EQ(read_cell(10, 61), (testing_support::Cell{217, 2, 0}));
    EXPECT_EQ(read_text_utf8(5, 21, 6), " Leer ");
    EXPECT_EQ(read_cell(5, 22).background, 7) << "the highlight starts on Leer";
    EXPECT_EQ(read_text_utf8(6, 21, 8), " Grabar ");
    EXPECT_EQ(read_text_utf8(7, 21, 12), " Directorio ");
    EXPECT_EQ(read_text_utf8(8, 21, 9), " Máscara ");
    EXPECT_EQ(read_text_utf8(9, 21, 11), " Extensión ");
    EXPECT_EQ(read_text_utf8(7, 35, 26), std::string(26, ' '));
    EXPECT_EQ(read_text_utf8(8, 35, 2), "* ");
    EXPECT_EQ(read_text_utf8(9, 35, 4), "qls ");
    EXPECT_EQ(read_cell(9, 35).foreground, 2);
    EXPECT_EQ(read_cell(9, 35).background, 0);
}

TEST_F(FileMenuTest, ReadsTheChosenFontAndSavesItNativeAndAsCText) {
    const Bytes font = lopsided_font_file(11);
    write_bytes("AAA.QLS", lopsided_font_file(99));
    write_bytes("FUENTE.QLS", font);
    // Leer, the second name (sorted), the notice; native as COPIA; C text as COPIA.
    run_menu(
        "l<Down><Enter><Space>"
        "g<Enter><F5>COPIA<Enter><Space>"
        "gt<Enter><Space><Esc>");
    EXPECT_EQ(image_bytes(), font);
    EXPECT_EQ(read_bytes("COPIA.qls"), font);
    EXPECT_EQ(numbers_of_c_text("COPIA.c"), font);
    EXPECT_EQ(fs::file_size("COPIA.c"), 17441u);
    EXPECT_FALSE(fs::exists("COPIA.c.qls"));
    EXPECT_EQ(dialogs::file_settings().name, "COPIA");
}

// The font remembers what it was read from, and what is not saved yet.
TEST_F(FileMenuTest, AReadAndASaveLeaveNothingUnsaved) {
    write_bytes("FUENTE.QLS", lopsided_font_file(11));
    font::mark_font_read({});
    font::editor_glyph(65)[0] ^= 0x80;
    EXPECT_TRUE(font::has_unsaved_changes());
    run_menu("l<Enter><Space><Esc>");
    EXPECT_EQ(font::font_origin, (font::FontOrigin{.format = font::SourceFormat::ql}));
    EXPECT_FALSE(font::has_unsaved_changes());
    font::editor_glyph(65)[0] ^= 0x80;
    EXPECT_TRUE(font::has_unsaved_changes());
    // A save that fails (no such directory) leaves the change unsaved.
    {
        HeadlessSession session("<Space><Space>");
        dialogs::write_font("NO/EXISTE/", "X", "qls", dialogs::FontFormat::native);
    }
    EXPECT_TRUE(font::has_unsaved_changes());
    run_menu("g<Enter><F5>COPIA<Enter><Space><Esc>");
    EXPECT_FALSE(font::has_unsaved_changes());
}

TEST_F(FileMenuTest, ThePromptsAndFormatMenuStandWhereTheyShould) {
    write_bytes("FUENTE.QLS", lopsided_font_file(1));
    {
        HeadlessSession session("l<Enter><Space>g");
        run_until_waiting();
        EXPECT_EQ(read_cell(11, 20), (testing_support::Cell{218, 2, 0}));
        EXPECT_EQ(read_text_utf8(12, 21, 12), "  Formato:  ");
        EXPECT_EQ(read_text_utf8(14, 22, 8), " Nativo ");
        EXPECT_EQ(read_text_utf8(15, 22, 9), " Texto C ");
    }
    {
        HeadlessSession session("l<Enter><Space>g<Enter>");
        run_until_waiting();
        EXPECT_EQ(read_cell(11, 34), (testing_support::Cell{218, 2, 0}));
        EXPECT_EQ(read_cell(17, 61), (testing_support::Cell{217, 2, 0}));
        EXPECT_EQ(read_text_utf8(13, 34, 28), "│    Escribe el nombre:    │");
        EXPECT_EQ(read_text_utf8(15, 41, 14), "FUENTE        ");
        EXPECT_EQ(read_cell(15, 42).background, 4) << "the field is red";
    }
}

TEST_F(FileMenuTest, AChosenLongNameIsReadWholeAndOfferedCut) {
    // The first 14 characters of the long name are the name of another font.
    const Bytes wanted = lopsided_font_file(5);
    write_bytes("una fuente muy larga.qls", wanted);
    write_bytes("una fuente muy.qls", lopsided_font_file(77));
    {
        HeadlessSession session("l<Enter><Space>g<Enter>");
        run_until_waiting();
        EXPECT_EQ(image_bytes(), wanted);
        EXPECT_EQ(dialogs::file_settings().name, "una fuente muy larga");
        EXPECT_EQ(read_text_utf8(15, 41, 14), "una fuente muy");
    }
}

TEST_F(FileMenuTest, TheOverwriteQuestionAnsweredBothWays) {
    const Bytes on_disk = lopsided_font_file(3);
    write_bytes("FUENTE.QLS", on_disk);
    {
        HeadlessSession session("g<Enter><F5>FUENTE<Enter>");
        run_until_waiting();
        // The question names the file it replaces, spelled as on the disk.
        EXPECT_EQ(read_row_utf8(22), "El fichero \"FUENTE.QLS\" ya existe. ¿Grabo sobre él?");
    }
    run_menu("g<Enter><F5>FUENTE<Enter>n<Esc>");
    EXPECT_EQ(read_bytes("FUENTE.QLS"), on_disk);

    run_menu("g<Enter><F5>FUENTE<Enter>s<Space><Esc>");
    EXPECT_EQ(read_bytes("FUENTE.QLS"), image_bytes()) << "the entry of the other case is replaced";
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(FileMenuTest, EscChangesNothing) {
    write_bytes("FUENTE.QLS", lopsided_font_file(8));
    const Bytes before = image_bytes();
    const char* const scripts[] = {
        "d<F5>OTRO\\<Esc><Esc>",        // the directory prompt
        "m<F5>Q*<Esc><Esc>",            // the mask prompt
        "e<F5>c<Esc><Esc>",             // the extension prompt
        "g<Esc><Esc>",                  // the format menu
        "g<Enter><F5>NUEVA<Esc><Esc>",  // the name prompt
        "gt<F5>NUEVA<Esc><Esc>",        // the name prompt for C text
        "l<Esc><Esc>",                  // the chooser
    };
    for (const char* keys : scripts) {
        dialogs::file_settings().name = "VIEJA";
        run_menu(keys);
        const dialogs::FileSettings& settings = dialogs::file_settings();
        EXPECT_EQ(settings.directory, "") << keys;
        EXPECT_EQ(settings.name, "VIEJA") << keys;
        EXPECT_EQ(settings.mask, "*") << keys;
        EXPECT_EQ(settings.extension, "qls") << keys;
        EXPECT_EQ(image_bytes(), before) << keys;
        EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1) << keys;
    }
}

TEST_F(FileMenuTest, ARefusedFileLeavesTheFontUnchanged) {
    Bytes too_long = lopsided_font_file(2);
    too_long.push_back(0);
    write_bytes("MALO.QLS", too_long);
    const Bytes before = lopsided_font_file(40);
    set_image(before);
    {
        HeadlessSession session("l<Enter>");
        run_until_waiting();
        EXPECT_EQ(read_row_utf8(22), "El fichero no tiene formato correcto");
    }
    run_menu("l<Enter><Space><Esc>");
    EXPECT_EQ(image_bytes(), before);
    EXPECT_EQ(dialogs::file_settings().name, "MALO") << "the name chosen is kept even so";
}

TEST_F(FileMenuTest, SettingsChangedThroughTheirPrompts) {
    const Bytes inside = lopsided_font_file(21);
    fs::create_directory("fuentes");
    write_bytes("fuentes/DENTRO.QLS", inside);
    write_bytes("BETA.QLS", lopsided_font_file(1));
    write_bytes("ALFA.QLS", lopsided_font_file(2));
    write_bytes("BSINEXT", lopsided_font_file(3));

    // The mask: only the names beginning with B are listed.
    {
        HeadlessSession session("m<F5>B*<Enter>l");
        run_until_waiting();
        EXPECT_EQ(read_text_utf8(8, 35, 3), "B* ");
        EXPECT_EQ(read_text_utf8(12, 31, 9), "BETA.QLS ");
        EXPECT_EQ(read_text_utf8(13, 31, 9), std::string(9, ' '));
    }
    // An empty extension: the pattern is the bare mask, and a native save
    // goes to a file without extension.
    {
        HeadlessSession session("m<F5>*<Enter>e<F5><Enter>l");
        run_until_waiting();
        EXPECT_EQ(read_text_utf8(9, 35, 3), "   ");
        EXPECT_EQ(read_text_utf8(12, 31, 9), "ALFA.QLS ");
        EXPECT_EQ(read_text_utf8(13, 31, 9), "BETA.QLS ");
        EXPECT_EQ(read_text_utf8(14, 31, 9), "BSINEXT  ");
    }
    run_menu("l<Down><Down><Enter><Space>g<Enter><F5>SALIDA<Enter><Space><Esc>");
    EXPECT_EQ(dialogs::file_settings().extension, "");
    EXPECT_EQ(read_bytes("SALIDA"), lopsided_font_file(3));

    // A directory typed in another case, with a DOS separator.
    run_menu("e<F5>qls<Enter>d<F5>FUENTES\\<Enter>l<Enter><Space>gt<Enter><Space><Esc>");
    EXPECT_EQ(dialogs::file_settings().directory, "FUENTES\\");
    EXPECT_EQ(image_bytes(), inside);
    EXPECT_EQ(numbers_of_c_text("fuentes/DENTRO.c"), inside);
    {
        HeadlessSession session;
        run_until_waiting();
        EXPECT_EQ(read_text_utf8(7, 35, 9), "FUENTES\\ ") << "the values of the run stay";
    }
}

}  // namespace

namespace {

// With an empty extension or a wildcard in it, the chosen name joined to the
// extension again would name another file or none: the file read is the one
// chosen, and its name without the extension becomes the current name.
TEST_F(FileMenuTest, TheFileReadIsTheFileChosenWhateverTheExtension) {
    struct Case {
        const char* extension_keys;
        const char* listed_name;
    };
    const Case cases[] = {{"e<F5><Enter>", "FONT.QLS"}, {"e<F5>q*<Enter>", "FONT.QLS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension_keys);
        const Bytes wanted = lopsided_font_file(9);
        write_bytes(c.listed_name, wanted);
        write_bytes("FONT", lopsided_font_file(10));  // what the bare name would read
        font_image = font::blank_editor_font();
        dialogs::file_settings() = {};
        {
            HeadlessSession session(std::string("m<F5>F*<Enter>") + c.extension_keys +
                                    "l<Down><Enter>");
            run_until_waiting();
            EXPECT_EQ(read_row_utf8(22), "Fuente leída");
        }
        EXPECT_EQ(image_bytes(), wanted);
        EXPECT_EQ(dialogs::file_settings().name, "FONT");
    }
}

}  // namespace

namespace {

// An empty name would save the font as the hidden file ".qls", which no
// listing shows: the save is refused as a name that cannot be written.
TEST_F(FileMenuTest, AnEmptyNameIsNotSaved) {
    {
        HeadlessSession session("g<Enter><F5><Enter>");
        run_until_waiting();
        EXPECT_EQ(read_row_utf8(22), "En el fichero \".qls\" no se puede grabar");
    }
    EXPECT_TRUE(fs::is_empty(directory_));
}

}  // namespace
