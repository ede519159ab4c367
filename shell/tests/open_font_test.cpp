// Opening a font from outside the editor: --font at start, and a file
// dropped on the window while the main bar waits (a drop anywhere else is
// refused with the rejection tone). The files are real files; the messages
// are read back from the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

#include "console/keyboard.h"
#include "dialogs/file_menu.h"
#include "font/editor_font.h"
#include "qlstrip/ql_strip.h"
#include "shell/main_menu.h"
#include "testing/lopsided_font.h"
#include "testing/screen_reader.h"
#include "testing/temporary_directory.h"

namespace {

namespace fs = std::filesystem;

using testing_support::HeadlessSession;
using testing_support::lopsided_font_text;
using testing_support::read_file;
using testing_support::read_row_utf8;
using testing_support::write_file;

class OpenFont : public ::testing::Test {
protected:
    void SetUp() override {
        dialogs::file_settings() = {};
        font::font_image = font::blank_editor_font();
        fs::create_directory(directory_ / "fuentes");
    }
    void TearDown() override { dialogs::file_settings() = {}; }

    // Runs the main menu with the real dialogues from the script, opening
    // `start_font` first; the keys run out somewhere.
    void run(const std::string& script, const std::string& start_font = {}) {
        session_ = std::make_unique<HeadlessSession>(script, true);
        testing_support::runs_to_its_end([&] { shell::run_main_menu({}, start_font); });
    }
    std::string path(const std::string& name) const { return (directory_ / name).string(); }
    std::string loaded() const {
        return testing_support::font_file_text(font::font_image);
    }
    int rejection_tones() const { return session_->rejection_tones(); }

    testing_support::TemporaryDirectory directory_{"open-font"};
    std::unique_ptr<HeadlessSession> session_;
};

TEST_F(OpenFont, AGoodFontIsReadOnceTheMainScreenIsUpAndBecomesTheCurrentFile) {
    write_file(path("fuentes/Negrita.qls"), lopsided_font_text());
    run("", path("fuentes/Negrita.qls"));
    EXPECT_EQ(testing_support::read_cell(1, 0).foreground, 2);  // the main frame is up behind it
    EXPECT_EQ(read_row_utf8(22), "Fuente leída");
    EXPECT_EQ(loaded(), lopsided_font_text());
    const dialogs::FileSettings& settings = dialogs::file_settings();
    EXPECT_EQ(settings.directory, path("fuentes/"));
    EXPECT_EQ(settings.name, "Negrita");
    EXPECT_EQ(settings.extension, "qls");
}

TEST_F(OpenFont, GrabarOffersTheOpenedFontBackAndSavesItWhereItCameFrom) {
    const fs::path file = path("fuentes/Negrita.qls");
    write_file(file, lopsided_font_text());
    // Dismiss the notice; Fichero, Grabar, Nativo: the name prompt offers it.
    run("<Space>fgn", file.string());
    EXPECT_EQ(testing_support::read_text(15, 41, 7), "Negrita");
    session_.reset();
    // Enter takes the name, Enter answers the overwrite question with yes:
    // the font is written over the file it came from.
    const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    fs::last_write_time(file, long_ago);
    run("<Space>fgn<Enter><Enter>", file.string());
    EXPECT_EQ(read_row_utf8(22), "Fuente grabada");
    EXPECT_EQ(read_file(file), lopsided_font_text());
    EXPECT_GT(fs::last_write_time(file), long_ago + std::chrono::hours(24));
    EXPECT_EQ(std::distance(fs::directory_iterator(path("fuentes")), fs::directory_iterator()), 1);
}

TEST_F(OpenFont, RefusedMissingAndNonAsciiFiles) {
    struct Case {
        std::string file;      // the name on the command line, under the test's directory
        std::string contents;  // written there unless empty
        std::string message;   // on the message line's first row
        bool read;
    };
    const std::string short_font = lopsided_font_text().substr(0, 2000);
    const Case cases[] = {
        {"fuentes/Corta.qls", short_font, "El fichero no tiene formato correcto", false},
        {"fuentes/Falta.qls", "",
         "El fichero \"" + path("fuentes/Falta.qls") + "\" no se puede leer", false},
        // A name code page 437 can write is a name like any other.
        {"fuentes/Ñandú Ä.qls", lopsided_font_text(), "Fuente leída", true},
        // One it cannot is one the editor cannot name.
        {"fuentes/字体.qls", lopsided_font_text(),
         "El fichero \"" + path("fuentes/") + "??.qls\" no se puede leer", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        dialogs::file_settings() = {};
        font::font_image = font::blank_editor_font();
        if (!c.contents.empty()) write_file(path(c.file), c.contents);
        run("", path(c.file));
        // Long paths are cut at the message line's end.
        const std::string shown = read_row_utf8(22);
        EXPECT_EQ(shown, c.message.substr(0, shown.size()));
        EXPECT_GE(shown.size(), std::min<std::size_t>(c.message.size(), 60));
        EXPECT_EQ(loaded() == lopsided_font_text(), c.read);
        session_.reset();
    }
    // The non-ASCII name became the current file, in code page 437.
    run("", path("fuentes/Ñandú Ä.qls"));
    EXPECT_EQ(dialogs::file_settings().name,
              "\xA5"
              "and\xA3 \x8E");
}

TEST_F(OpenFont, ADropOnTheMainBarReadsTheFontAndTheBarGoesOn) {
    write_file(path("fuentes/Caida.qls"), lopsided_font_text());
    run("<Right><drop:" + path("fuentes/Caida.qls") + ">");
    EXPECT_EQ(read_row_utf8(22), "Fuente leída");
    EXPECT_EQ(loaded(), lopsided_font_text());
    EXPECT_EQ(dialogs::file_settings().name, "Caida");
    session_.reset();

    // After the notice the bar's key help is back and the bar goes on from
    // where it was: Right had moved it to Edición, Left brings it to Fichero.
    font::font_image = font::blank_editor_font();
    run("<Right><drop:" + path("fuentes/Caida.qls") + "><Space><Left>");
    EXPECT_EQ(read_row_utf8(22), "Elige una de las opciones");
    EXPECT_EQ(read_row_utf8(23), "ENTER: acepta. ESC: anula. IZQUIERDA, DERECHA: mueve");
    EXPECT_EQ(testing_support::read_cell(2, 34).background, 7);
    EXPECT_EQ(rejection_tones(), 0);
}

TEST_F(OpenFont, ADropAnywhereElseIsRefusedWithTheRejectionToneAndChangesNothing) {
    write_file(path("fuentes/Caida.qls"), lopsided_font_text());
    const std::string drop = "<drop:" + path("fuentes/Caida.qls") + ">";
    // In the file menu, in its name prompt, in the notice of a first drop,
    // and in the bitmap editor.
    const std::string scripts[] = {
        "f" + drop,
        "fgn" + drop,
        "e<Enter>" + drop,
    };
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        font::font_image = font::blank_editor_font();
        dialogs::file_settings() = {};
        run(script);
        EXPECT_EQ(rejection_tones(), 1);
        EXPECT_NE(loaded(), lopsided_font_text());
        EXPECT_EQ(dialogs::file_settings().name, "");
        session_.reset();
    }
    // A drop while the notice of the first one waits is refused; the first
    // one's font stays read.
    run(drop + drop);
    EXPECT_EQ(rejection_tones(), 1);
    EXPECT_EQ(loaded(), lopsided_font_text());
    EXPECT_EQ(read_row_utf8(22), "Fuente leída");
}

// The first screen a user who opens a font from the file manager sees: the
// notice over the whole main screen, pixel for pixel the screen of the same
// notice after a drop on the bar; after the key, the screens of today.
// The whole screenshots of different fonts are compared: the QL strip
// above the page, which names the font, is hidden (VistaQL No).
TEST_F(OpenFont, AFontNamedAtStartShowsItsMessageOverTheWholeMainScreenAsADropDoes) {
    struct StripHidden {
        StripHidden() { qlstrip::strip_shown = 0; }
        ~StripHidden() { qlstrip::strip_shown = 1; }
    } hidden;
    write_file(path("fuentes/Buena.qls"), lopsided_font_text());
    write_file(path("fuentes/Corta.qls"), lopsided_font_text().substr(0, 2000));
    const auto shot = [&](const std::string& name) { return "<shot:" + path(name) + ">"; };
    run(shot("bar.png") + "<Space>" + shot("bar_after.png"));
    session_.reset();
    for (const char* file : {"fuentes/Buena.qls", "fuentes/Corta.qls", "fuentes/Falta.qls"}) {
        SCOPED_TRACE(file);
        font::font_image = font::blank_editor_font();
        run(shot("start.png") + "<Space>" + shot("start_after.png") + "<Right>" +
                shot("start_moved.png"),
            path(file));
        session_.reset();
        font::font_image = font::blank_editor_font();
        run("<drop:" + path(file) + ">" + shot("drop.png"));
        session_.reset();
        const std::string at_start = read_file(path("start.png"));
        ASSERT_FALSE(at_start.empty());
        EXPECT_EQ(at_start, read_file(path("drop.png")));
        EXPECT_NE(at_start, read_file(path("bar.png")));
        EXPECT_EQ(read_file(path("start_after.png")), read_file(path("bar_after.png")));
        // And the bar goes on from Fichero.
        run(shot("bar_moved.png") + "<Right>" + shot("bar_moved.png"));
        session_.reset();
        EXPECT_EQ(read_file(path("start_moved.png")), read_file(path("bar_moved.png")));
    }
}

}  // namespace
