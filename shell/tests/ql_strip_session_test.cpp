// The QL strip in the editor's own sessions: the main screen with the real
// dialogues, keys from a script, the strip read back from the screen.
#include <gtest/gtest.h>

#include <string>

#include "console/keyboard.h"
#include "dialogs/file_menu.h"
#include "font/editor_font.h"
#include "font/font_origin.h"
#include "qlstrip/ql_strip.h"
#include "shell/main_menu.h"
#include "testing/lopsided_font.h"
#include "testing/screen_reader.h"
#include "testing/surface_probe.h"
#include "testing/temporary_directory.h"

namespace {

using testing_support::HeadlessSession;
using testing_support::read_text_utf8;

// A font with a pixel in glyph 0's first row, so that a change shows.
std::string font_file() {
    font::QlFont font = font::blank_editor_font();
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) font.glyphs[i][4] = 0x3C;
    return testing_support::font_file_text(font);
}

class QlStripSession : public ::testing::Test {
protected:
    void SetUp() override {
        dialogs::file_settings() = {};
        font::font_image = font::blank_editor_font();
        font::mark_font_read({});
        qlstrip::ql_settings = {};
        testing_support::write_file(directory_ / "FUENTE.qls", font_file());
    }
    void TearDown() override {
        dialogs::file_settings() = {};
        font::font_image = font::blank_editor_font();
        font::mark_font_read({});
        qlstrip::ql_settings = {};
        qlstrip::strip_shown = 1;
    }

    // Runs the main screen with the real dialogues from reading FUENTE.qls
    // at start (its notice taken away by the first key); the keys run out
    // somewhere, and the screen is left as they leave it.
    void run(const std::string& script) {
        session_.reset();
        session_ = std::make_unique<HeadlessSession>("<Space>" + script, true);
        testing_support::runs_to_its_end(
            [&] { shell::run_main_menu({}, (directory_ / "FUENTE.qls").string()); });
    }
    std::string name() const { return read_text_utf8(-3, 40, 6); }
    std::string mark() const { return read_text_utf8(-2, 58, 12); }
    std::string settings() const { return read_text_utf8(-1, 40, 16); }

    testing_support::TemporaryDirectory directory_{"strip", testing_support::MakeCurrent::yes};
    std::unique_ptr<HeadlessSession> session_;
};

TEST_F(QlStripSession, TheStripFollowsAChangeAndASave) {
    run("");
    EXPECT_EQ(name(), "FUENTE");
    EXPECT_EQ(mark(), "            ");
    // Edición, Carácter 0, a pixel flipped: unsaved while it is edited.
    run("<Right><Enter>c<Enter><Space>");
    EXPECT_EQ(mark(), "* sin grabar");
    // Kept, and the edit menu left: still unsaved on the main bar.
    run("<Right><Enter>c<Enter><Space><Enter><Esc>");
    EXPECT_EQ(mark(), "* sin grabar");
    // Fichero, Grabar as COPIA: saved, under the new name.
    run("<Enter>g<Enter><F5>COPIA<Enter><Space><Esc>");
    EXPECT_EQ(name(), "COPIA ");
    EXPECT_EQ(mark(), "            ");
}

// The range is the QL file's: a partial font, and one that runs past 255.
TEST_F(QlStripSession, TheRangeIsTheFilesOwn) {
    const struct {
        std::uint8_t first, count_less_one;
        const char* shown;
    } cases[] = {
        {32, 95, "códigos 32-127"}, {200, 95, "códigos 200-39"}, {0, 255, "códigos 0-255"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        std::string file = {static_cast<char>(c.first), static_cast<char>(c.count_less_one)};
        file.append((c.count_less_one + 1u) * font::ql_glyph_rows, '\x18');
        testing_support::write_file(directory_ / "FUENTE.qls", file);
        run("");
        std::string range = read_text_utf8(-2, 40, 17);
        range.erase(range.find_last_not_of(' ') + 1);
        EXPECT_EQ(range, c.shown);
    }
}

TEST_F(QlStripSession, F6AndF7WorkOnTheMainBarTheEditBarAndInTheBitmapEditor) {
    run("<F6><F7>");
    EXPECT_EQ(settings(), "CSIZE 1,0 MODE 8");
    run("<Right><Enter><F6><click:330,40>");
    EXPECT_EQ(settings(), "CSIZE 3,0 MODE 8");
    run("<Right><Enter>c<Enter><F7><F6>");
    EXPECT_EQ(settings(), "CSIZE 0,1 MODE 4");
    EXPECT_EQ(session_->rejection_tones(), 0);
    // Elsewhere the keys are refused as before: the file menu's entries.
    run("<Enter><F6>");
    EXPECT_EQ(session_->rejection_tones(), 1);
    EXPECT_EQ(settings(), "CSIZE 0,1 MODE 4");
}

TEST_F(QlStripSession, HiddenTheStripLeavesTheRowsAboveThePageAndTheKeysAsTheyWere) {
    qlstrip::strip_shown = 0;
    run("<F6><Right><Enter><F7><Esc><Right><Enter>c<Enter><F6>");
    EXPECT_EQ(session_->rejection_tones(), 3);
    EXPECT_EQ(qlstrip::ql_settings, qlstrip::QlSettings{});
    const platform::Surface& surface = testing_support::surface();
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(surface.at(x, y), 0) << x << "," << y;
}

}  // namespace
