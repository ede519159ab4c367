// The editor reads every font the font tool reads that fits the QL's cell,
// and saves a partial QL font back in its own range, widened when asked:
// real files in a temporary directory, the QL's own fonts among them, and
// the messages as the screen shows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/file_menu.h"
#include "dialogs/font_file.h"
#include "dialogs/open_font.h"
#include "fileaccess/tests/file_test_support.h"
#include "font/c_text.h"
#include "font/editor_font.h"
#include "font/font_history.h"
#include "font/font_origin.h"
#include "fontwriters/bdf_writer.h"
#include "fontwriters/psf_writer.h"
#include "qlscreen/tests/support/reference_files.h"
#include "testing/screen_reader.h"

namespace {

using namespace file_test_support;
using dialogs::FontFormat;
using font::FontOrigin;
using font::SourceFormat;

// Files are written and compared as strings here; the copy runs over iterators, so zero bytes in a
// font do not cut it short.
std::string text_of(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A QL reference file's bytes, as the tests write them out.
std::string reference_file(const std::string& name) {
    // These bytes stand for the file on disk, so a test can ask for an exact round trip and not
    // just for equal glyphs.
    return text_of(qlscreen_tests::reference_bytes(name));
}

// The message line as a run left it: both rows and the text row's paper.
struct MessageLine {
    bool waiting = false;
    std::string text, prompt;
    std::uint8_t paper = 0;
};

// Meant for actions that stop at a question or an error: when the keys run out before the action
// ends, `waiting` is true and the rows still hold what the user would be looking at. They are read
// before the session ends with this function.
template <typename Action>
MessageLine message_line_after(const std::string& keys, Action action) {
    testing_support::HeadlessSession session(keys);
    MessageLine shown;
    shown.waiting = !testing_support::runs_to_its_end(action);
    shown.text = testing_support::read_row_utf8(22);
    shown.prompt = testing_support::read_row_utf8(23);
    shown.paper = testing_support::read_cell(22, 79).background;
    return shown;
}

// The font in memory, its origin and its history are shared by the whole program, so they are
// reset on both sides of each test; otherwise an undo step or a range left by one test would
// change the next one's result.
class EveryFont : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        // The image is replaced before it is marked as read, the order read_font keeps too.
        font::font_image = font::blank_editor_font();
        font::mark_font_read({});
        font::clear_font_history();
    }
    // The whole file name goes in as the name, with an empty extension, as open_font_file does it;
    // nothing is cut off and joined again.
    static Outcome read(const std::string& file) {
        return run_with_keys("", [&] { dialogs::read_font("", file, ""); });
    }
    // The keys answer whatever write_font asks before it writes; the file is always NAME.qls in
    // the native format.
    static Outcome save(const std::string& keys, const std::string& name) {
        return run_with_keys(keys,
                             [&] { dialogs::write_font("", name, "qls", FontFormat::native); });
    }
    // Built with the fixture, before SetUp, so the bare file names in the tests all fall inside
    // this directory.
    TemporaryDirectory dir_{"every-font", MakeCurrent::yes};
};

// Reading spreads a partial font over all 256 codes, so only the remembered origin lets the save
// give back the same range, and with it the same bytes.
TEST_F(EveryFont, QlFontsOfEveryRangeGoBackByteForByte) {
    struct Case {
        const char* file;
        std::uint8_t first;
        unsigned count;
    };
    // Two of the ranges wrap past 255: 96 codes from 200 are 200-255 and then 0-39, and 32 codes
    // from 240 are 240-255 and then 0-15.
    for (const Case& c :
         {Case{"P32.qls", 32, 96}, Case{"P128.qls", 128, 64}, Case{"W200.qls", 200, 96},
          Case{"W240.qls", 240, 32}, Case{"FULL.qls", 0, 256}}) {
        const std::string bytes = reference_file(c.file);
        write_file(c.file, bytes);
        const Outcome read_outcome = read(c.file);
        EXPECT_EQ(read_outcome.message, "Fuente leída") << c.file;
        // For a partial font read_font_file copies the range from the file. FULL.qls, 2306 bytes
        // long, takes the branch that sets only the format, so its 0 and 256 are the origin's own
        // defaults.
        EXPECT_EQ(font::font_origin, (FontOrigin{SourceFormat::ql, c.first, c.count})) << c.file;
        // The codes the file holds are its glyphs, the others blank.
        const font::QlFont file_font = qlscreen_tests::reference_font(c.file);
        // A code outside the file's range has no glyph in file_font, and value_or turns that into
        // the blank glyph the editor must hold there.
        for (unsigned code = 0; code < 256; ++code)
            EXPECT_EQ(font::glyph_of(font::font_image, code),
                      font::glyph_of(file_font, code).value_or(font::QlGlyph{}))
                << c.file << " " << code;
        // A read is recorded in the history as a change, yet it leaves nothing to save.
        EXPECT_FALSE(font::has_unsaved_changes());

        // With no keys in the script a question would stop the save, so this message also shows
        // that blank codes outside the range raise none.
        const Outcome saved = save("", "COPIA");
        EXPECT_EQ(saved.message, "Fuente grabada") << c.file;
        EXPECT_EQ(read_file("COPIA.qls"), bytes) << c.file;
        // A copy left here would make the next round's save ask about replacing it, with no key to
        // answer.
        fs::remove("COPIA.qls");
    }
}

// The same font is saved twice, first refusing the wider range and then accepting it, to show what
// each answer does to the file, the origin and the unsaved state.
TEST_F(EveryFont, InkOutsideThePartialRangeAsksWhetherToWiden) {
    const std::string p32 = reference_file("P32.qls");
    write_file("P32.qls", p32);
    read("P32.qls");
    // One inked row in one glyph beyond 127 is enough to raise the question.
    font::editor_glyph(200)[4] = 0x18;
    const MessageLine asked =
        message_line_after("", [] { dialogs::write_font("", "NUEVA", "qls", FontFormat::native); });
    EXPECT_TRUE(asked.waiting);
    EXPECT_EQ(asked.text,
              "Hay caracteres dibujados fuera de los códigos 32-127. ¿Amplío el rango?");
    EXPECT_EQ(asked.prompt, "ENTER, s: Sí.  ESC, n: No");
    // The question comes before the file is created, so leaving it unanswered leaves nothing on
    // the disk.
    EXPECT_FALSE(fs::exists("NUEVA.qls"));

    // No: the file's own range, without the glyph drawn outside it.
    EXPECT_EQ(save("n", "NUEVA").message, "Fuente grabada");
    // Nothing within 32-127 was changed, so the narrow save equals the file first read.
    EXPECT_EQ(read_file("NUEVA.qls"), p32);
    EXPECT_EQ(font::font_origin, (FontOrigin{SourceFormat::ql, 32, 96}));
    // The glyph drawn outside is in no file yet.
    EXPECT_TRUE(font::has_unsaved_changes());

    // Yes: 32-200, the smallest range holding both.
    EXPECT_EQ(save("s", "ANCHA").message, "Fuente grabada");
    // From 32 to 200 there are 169 codes of 9 bytes each after a header of two, 1523 bytes in all.
    const std::string wide = read_file("ANCHA.qls");
    ASSERT_EQ(wide.size(), 2u + 9 * 169);
    // The header holds the first code and the count less one: 0x20 is 32 and 0xA8 is 168.
    EXPECT_EQ(wide.substr(0, 2), "\x20\xA8");
    EXPECT_EQ(wide.substr(2, p32.size() - 2), p32.substr(2));
    // Glyph 200 is 168 glyphs after the first, so its row 4 is at 2 + 1512 + 4 = 1518.
    EXPECT_EQ(wide[2 + 9 * (200 - 32) + 4], '\x18');
    // The origin takes on the range just saved, which is why the next save asks nothing.
    EXPECT_EQ(font::font_origin, (FontOrigin{SourceFormat::ql, 32, 169}));
    EXPECT_FALSE(font::has_unsaved_changes());
    // The range saved is the one asked about next time: nothing is outside.
    EXPECT_EQ(save("", "ANCHA2").message, "Fuente grabada");
    EXPECT_EQ(read_file("ANCHA2.qls"), wide);
}

// Code 150 can join 200-39 in two ways: starting earlier gives 150-39, 146 codes, while running on
// past 39 up to 150 would give 207. The shorter one must be chosen.
TEST_F(EveryFont, AWrappedRangeWidensRoundPast255) {
    const std::string w200 = reference_file("W200.qls");
    write_file("W200.qls", w200);
    read("W200.qls");
    font::editor_glyph(150)[0] = 0x81;
    EXPECT_EQ(save("<Enter>", "W").message, "Fuente grabada");
    const std::string wide = read_file("W.qls");
    // 150-39: 146 codes, code 200 the 50th of them.
    ASSERT_EQ(wide.size(), 2u + 9 * 146);
    // 0x96 is the first code, 150, and 0x91 is 145, the count less one.
    EXPECT_EQ(wide.substr(0, 2), "\x96\x91");
    EXPECT_EQ(wide[2], '\x81');
    // Codes 150-199 put 50 glyphs in front, so the old glyph data starts at 2 + 450 = 452 and runs
    // to the end, as both ranges finish at code 39.
    EXPECT_EQ(wide.substr(2 + 9 * 50), w200.substr(2));
}

// Only a QL file passes its range on to the origin; a font from any other format is saved with all
// 256 codes, even when its source held fewer.
TEST_F(EveryFont, OtherFormatsAreReadAndSavedAsTheWholeFont) {
    const font::QlFont p32 = qlscreen_tests::reference_font("P32.qls");
    const font::QlFont w200 = qlscreen_tests::reference_font("W200.qls");
    const font::QlFont full = qlscreen_tests::reference_font("FULL.qls");
    struct Case {
        const char* file;
        std::string bytes;
        // The PSF1 entry binds this to a temporary, which lives as long as `cases` only because
        // the struct is an aggregate initialised with braces; a constructor taking the reference
        // would leave it dangling.
        const font::QlFont& font;
        SourceFormat format;
    };
    const Case cases[] = {
        {"P32.c", text_of(font::c_text_bytes(p32)), p32, SourceFormat::c_text},
        {"W200.bdf", fontwriters::bdf_text(w200, {}), w200, SourceFormat::bdf},
        {"FULL.psf", text_of(fontwriters::psf_bytes(full, {.version = 2, .height = 9})), full,
         SourceFormat::psf},
        // No extension: the content tells.
        {"PSF1", text_of(fontwriters::psf_bytes(p32, {.version = 1, .height = 9})),
         font::font_with_range(p32, 0, 255), SourceFormat::psf},
        {"BDF", fontwriters::bdf_text(p32, {}), p32, SourceFormat::bdf},
    };
    for (const Case& c : cases) {
        write_file(c.file, c.bytes);
        EXPECT_EQ(read(c.file).message, "Fuente leída") << c.file;
        EXPECT_EQ(font::font_origin, (FontOrigin{c.format, 0, 256})) << c.file;
        // The expected font is widened in the same way as the one read, so codes missing from the
        // source compare as blank.
        EXPECT_EQ(font::font_image, font::font_with_range(c.font, 0, 255)) << c.file;
        EXPECT_EQ(save("", "NATIVA").message, "Fuente grabada") << c.file;
        EXPECT_EQ(read_file("NATIVA.qls"), text_of(font::ql_font_bytes(font::font_image)))
            << c.file;
        fs::remove("NATIVA.qls");
    }
}

// A BDF font 16 rows high whose glyph reaches its bottom row.
const char* const tall_bdf =
    "STARTFONT 2.1\nFONT -misc-alta-medium-r-normal--16-160-75-75-c-80-iso8859-1\n"
    "SIZE 16 75 75\nFONTBOUNDINGBOX 8 16 0 -2\nSTARTPROPERTIES 2\nFONT_ASCENT 14\n"
    "FONT_DESCENT 2\nENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 500 0\n"
    "DWIDTH 8 0\nBBX 8 16 0 -2\nBITMAP\n"
    "FF\n00\n00\n00\n00\n00\n00\n00\n00\n00\n00\n00\n00\n00\n00\nFF\n"
    "ENDCHAR\nENDFONT\n";

// The advice to convert is for PSF and BDF fonts that are too tall but at most 8 pixels wide; the
// other refusals share the general message. Either way the font and its history stay untouched.
TEST_F(EveryFont, TallerFontsAreRefusedNamingTheWayIn) {
    const font::QlFont full = qlscreen_tests::reference_font("FULL.qls");
    write_file("ALTA.psf", text_of(fontwriters::psf_bytes(full, {.version = 2, .height = 16})));
    write_file("ALTA.bdf", tall_bdf);
    // Without its first byte the file has 865 bytes, which is no longer two plus a multiple of 9.
    write_file("ANCHA.qls", reference_file("P32.qls").substr(1));
    // A PSF2 font of one glyph 9 pixels wide and 16 high: no --rows brings it in.
    const auto le32 = [](std::uint32_t value) {
        std::string bytes;
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
        return bytes;
    };
    // After the magic come version 0, header size 32, no flags, 1 glyph, 32 bytes per glyph,
    // height 16 and width 9. Nine pixels need two bytes a row, hence 16 x 2 = 32 bytes.
    write_file("ANCHA.psf", "\x72\xB5\x4A\x86" + le32(0) + le32(32) + le32(0) + le32(1) + le32(32) +
                                le32(16) + le32(9) + std::string(32, '\x80'));
    // A font that is not blank, so that a refused read which cleared the image would be noticed.
    font::font_image = full;
    struct Case {
        const char* file;
        const char* message;
    };
    for (const Case& c :
         {Case{"ALTA.psf",
               "Fuente de 16 filas, el QL usa 9: conviértela con marbeta-font convert --rows"},
          Case{"ALTA.bdf",
               "Fuente de 16 filas, el QL usa 9: conviértela con marbeta-font convert --rows"},
          Case{"ANCHA.qls", "El fichero no tiene formato correcto"},
          Case{"ANCHA.psf", "El fichero no tiene formato correcto"}}) {
        const MessageLine refused =
            message_line_after("", [&] { dialogs::read_font("", c.file, ""); });
        EXPECT_TRUE(refused.waiting) << c.file;
        EXPECT_EQ(refused.text, c.message) << c.file;
        // Shown as every read error is: on red, Space to go on.
        EXPECT_EQ(refused.paper, 4) << c.file;
        EXPECT_EQ(refused.prompt, "Pulsa ESPACIO para continuar:") << c.file;
        EXPECT_EQ(font::font_image, full) << c.file;
        // A refused read must record no step, or undo would offer to take back something that
        // never happened.
        EXPECT_EQ(font::undo_font_change(), std::nullopt) << c.file;
    }
}

// The step carries the origin along with the image: undoing it without the origin would leave the
// old glyphs tied to the range 128-191 of the file.
TEST_F(EveryFont, AReadIsAStepOfTheFontsHistory) {
    write_file("P128.qls", reference_file("P128.qls"));
    // Written straight into the image without recording a step, so the one undo below can only be
    // the read's.
    font::editor_glyph(7)[0] = 0xAA;
    const font::QlFont before = font::font_image;
    read("P128.qls");
    EXPECT_EQ(font::undo_font_change(), "Leer P128.qls");
    EXPECT_EQ(font::font_image, before);
    EXPECT_EQ(font::font_origin, FontOrigin{});
    EXPECT_EQ(font::redo_font_change(), "Leer P128.qls");
    EXPECT_EQ(font::font_origin, (FontOrigin{SourceFormat::ql, 128, 64}));
}

}  // namespace
