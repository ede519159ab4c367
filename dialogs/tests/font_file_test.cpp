// Reading and writing the native QL font file and the C-source text, with
// real files, the messages as the screen shows them, and the C text given to
// the system's C compiler.
#include "dialogs/font_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "dialogs/file_menu.h"
#include "dialogs/open_font.h"
#include "fileaccess/tests/file_test_support.h"
#include "files/files.h"
#include "font/editor_font.h"
#include "testing/c_program.h"
#include "testing/child_process.h"
#include "testing/lopsided_font.h"
#include "text/cp437.h"

namespace {

using namespace file_test_support;
using dialogs::FontFormat;
using font::QlFont;
using testing_support::lopsided_font;

QlFont empty_font() {
    return font::blank_editor_font();
}

using testing_support::font_file_text;

// Every test starts and ends with the blank font in the global font_image, because the dialogs
// read and write that global directly. The temporary directory is made current, so the relative
// names in the tests land in it.
class FontFileTest : public ::testing::Test {
protected:
    void SetUp() override { font::font_image = empty_font(); }
    void TearDown() override {
        // A test that armed a write failure would otherwise leave it armed for the next one.
        platform::set_write_failure_after(std::nullopt);
        font::font_image = empty_font();
    }
    TemporaryDirectory dir_{"font-file", MakeCurrent::yes};
};

// The three parts are joined as they stand: the directory must bring its own separator, and the
// dot is added only when there is an extension.
TEST(FontFilePath, DirectoryThenNameWithExtension) {
    EXPECT_EQ(dialogs::font_file_path("", "FUENTE", "qls"), "FUENTE.qls");
    EXPECT_EQ(dialogs::font_file_path("FUENTES\\", "FUENTE", ""), "FUENTES\\FUENTE");
    EXPECT_EQ(dialogs::font_file_path("A:\\", "F", "c"), "A:\\F.c");
}

TEST_F(FontFileTest, ANativeFileRoundTrips) {
    const QlFont font = lopsided_font();
    font::font_image = font;
    // With no keys to read, the run stops while the message is still waiting to be acknowledged,
    // which is what `waiting` tells.
    const auto saved =
        run_with_keys("", [] { dialogs::write_font("", "FUENTE", "qls", FontFormat::native); });
    EXPECT_TRUE(saved.waiting);
    EXPECT_EQ(saved.message, "Fuente grabada");
    EXPECT_EQ(read_file("FUENTE.qls"), font_file_text(font));
    // The directory holds the finished file alone, so a save leaves no second file beside it.
    EXPECT_EQ(entries(dir_.path()), std::vector<std::string>{"FUENTE.qls"});

    // Blanking the font first proves that the glyphs compared below came from the file and not
    // from memory.
    font::font_image = empty_font();
    // The name and extension are given in the other case than they were saved in, so the lookup
    // must ignore case.
    const auto read = run_with_keys("", [] { dialogs::read_font("", "fuente", "QLS"); });
    EXPECT_TRUE(read.waiting);
    EXPECT_EQ(read.message, "Fuente leída");
    EXPECT_EQ(font::font_image, font);
}

TEST_F(FontFileTest, TheEmptyFontOfStartUpIsTheHeaderAndZeros) {
    run_with_keys("<Space>", [] { dialogs::write_font("", "FUENTE", "", FontFormat::native); });
    // The header is built with an explicit length because its first byte is NUL, which would end a
    // plain C string. The 2304 zeros are 256 characters of 9 rows.
    EXPECT_EQ(read_file("FUENTE"), std::string("\x00\xFF", 2) + std::string(2304, '\0'));
}

TEST_F(FontFileTest, FilesThatAreNoFontsLeaveTheFontUnchanged) {
    const std::string good = font_file_text(lopsided_font());
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A full font is 2 + 256 x 9 = 2306 bytes, so 2307 and 2305 miss by one. The partial font's
    // header holds the first character, 32, and the count less one, 95; it would need 2 + 96 x 9 =
    // 866 bytes and has 865.
    const Case cases[] = {
        {"one byte too many", good + "x"},
        {"one byte too few", good.substr(0, 2305)},
        {"a partial font of 96 characters from 32, one byte short",
         std::string("\x20\x5F", 2) + std::string(863, '\x55')},
        {"a 2306-byte file with another header", std::string("\x00\xFE", 2) + good.substr(2)},
        {"a 2306-byte file with a swapped header", std::string("\xFF\x00", 2) + good.substr(2)},
        {"an empty file", ""},
        {"a single byte", std::string(1, '\0')},
    };
    for (const auto& c : cases) {
        write_file("MALA.qls", c.bytes);
        // The font is blank here while several of the bad files carry real glyphs, so even a
        // partly loaded file would show as a difference.
        const QlFont before = font::font_image;
        const auto shown = run_with_keys("", [] { dialogs::read_font("", "MALA", "qls"); });
        EXPECT_TRUE(shown.waiting) << c.what;
        EXPECT_EQ(shown.message, "El fichero no tiene formato correcto") << c.what;
        EXPECT_EQ(font::font_image, before) << c.what;
    }
    // The Space bar acknowledges the error and the reading ends.
    const auto acknowledged =
        run_with_keys("<Space>", [] { dialogs::read_font("", "MALA", "qls"); });
    EXPECT_FALSE(acknowledged.waiting);
    EXPECT_EQ(font::font_image, empty_font());
}

TEST_F(FontFileTest, AMissingFileIsReportedAndTheFontStays) {
    // A font with content is loaded, so that a reader which blanked the font on failure would be
    // caught.
    font::font_image = lopsided_font();
    const auto shown = run_with_keys("", [] { dialogs::read_font("FUENTES\\", "NADA", "qls"); });
    EXPECT_EQ(shown.message, "El fichero \"FUENTES\\NADA.qls\" no se puede leer");
    EXPECT_EQ(font::font_image, lopsided_font());
}

// A file listed by the chooser and replaced by a FIFO before it is read, or
// a device: refused at once, never waited for or read without end.
TEST_F(FontFileTest, AFontThatIsNoRegularFileIsRefusedAtOnce) {
    // Nothing ever opens the FIFO for writing, so a plain blocking open for reading would hang.
    ASSERT_EQ(mkfifo("FUENTE.qls", 0600), 0);
    // The reads run in a child with a time limit, so a hang becomes a failed expectation instead
    // of stopping the whole test run. The font has to be set and compared inside the child, since
    // its memory is its own.
    const auto end = testing_support::run_in_child(
        [] {
            font::font_image = lopsided_font();
            const auto fifo = run_with_keys("", [] { dialogs::read_font("", "FUENTE", "qls"); });
            if (fifo.message != "El fichero \"FUENTE.qls\" no se puede leer") return 2;
            const auto zero = run_with_keys("", [] { dialogs::read_font("/dev/", "zero", ""); });
            if (zero.message != "El fichero \"/dev/zero\" no se puede leer") return 3;
            return font::font_image == lopsided_font() ? 0 : 4;
        },
        2);
    EXPECT_FALSE(end.timed_out()) << "the FIFO was waited for";
    EXPECT_EQ(end.status, 0) << "2: the FIFO, 3: /dev/zero not refused, 4: the font changed";
}

TEST_F(FontFileTest, ReadingFindsTheFileWithoutRegardToCaseAndBothSeparators) {
    // The directory is stored in mixed case and the file in capitals, while the request uses a
    // capital directory, a backslash and a small extension.
    std::filesystem::create_directory("Fuentes");
    write_file("Fuentes/FONT.QLS", font_file_text(lopsided_font()));
    const auto shown = run_with_keys("", [] { dialogs::read_font("FUENTES\\", "FONT", "qls"); });
    EXPECT_EQ(shown.message, "Fuente leída");
    EXPECT_EQ(font::font_image, lopsided_font());
}

TEST_F(FontFileTest, ACodePage437NameIsStoredAsUtf8) {
    font::font_image = lopsided_font();
    // The dialogue takes names in code page 437, one byte per character, while the name found on
    // disk below is UTF-8.
    const std::string name = *platform::utf8_to_cp437("ÑANDú");
    const auto saved =
        run_with_keys("", [&] { dialogs::write_font("", name, "qls", FontFormat::native); });
    EXPECT_EQ(saved.message, "Fuente grabada");
    EXPECT_EQ(entries(dir_.path()), std::vector<std::string>{"ÑANDú.qls"});
    EXPECT_EQ(read_file("ÑANDú.qls"), font_file_text(lopsided_font()));
}

TEST_F(FontFileTest, ReplacingAskedAndDeclinedKeepsTheFile) {
    write_file("FUENTE.qls", "old");
    // Answering n ends the save without a message, so nothing waits for a key and the old bytes
    // stay.
    const auto declined =
        run_with_keys("n", [] { dialogs::write_font("", "FUENTE", "qls", FontFormat::native); });
    EXPECT_FALSE(declined.waiting);
    EXPECT_EQ(declined.message, "");
    EXPECT_EQ(read_file("FUENTE.qls"), "old");
    // The same question answered with s goes on to replace the file, here with the blank font from
    // SetUp.
    const auto accepted =
        run_with_keys("s", [] { dialogs::write_font("", "FUENTE", "qls", FontFormat::native); });
    EXPECT_EQ(accepted.message, "Fuente grabada");
    EXPECT_EQ(read_file("FUENTE.qls"), font_file_text(empty_font()));
}

TEST_F(FontFileTest, SavesThatCannotBeginAreReported) {
    // A directory occupies the name of the file to be saved. No key is supplied, so the refusal
    // must come without a replace question before it.
    std::filesystem::create_directory("FUENTE.qls");
    write_file("PLANO", "p");
    const auto directory =
        run_with_keys("", [] { dialogs::write_font("", "FUENTE", "qls", FontFormat::native); });
    EXPECT_EQ(directory.message, "En el fichero \"FUENTE.qls\" no se puede grabar");
    EXPECT_TRUE(std::filesystem::is_empty("FUENTE.qls"));
    // A directory that cannot hold files, even for root: a plain file.
    const auto unwritable = run_with_keys(
        "", [] { dialogs::write_font("PLANO\\", "FUENTE", "qls", FontFormat::c_source); });
    // The C text goes to a .c file although qls was passed as the extension.
    EXPECT_EQ(unwritable.message, "En el fichero \"PLANO\\FUENTE.c\" no se puede grabar");
    EXPECT_EQ(read_file("PLANO"), "p");
    EXPECT_EQ(entries(dir_.path()), (std::vector<std::string>{"FUENTE.qls", "PLANO"}));
}

TEST_F(FontFileTest, AFailingWriteKeepsTheOldFile) {
    const std::string old = font_file_text(lopsided_font());
    write_file("FUENTE.qls", old);
    // The native file needs 2306 bytes, so the failure falls in the middle of the data.
    platform::set_write_failure_after(1000);
    const auto shown =
        run_with_keys("s", [] { dialogs::write_font("", "FUENTE", "qls", FontFormat::native); });
    EXPECT_EQ(shown.message, "La fuente no se ha podido grabar");
    EXPECT_EQ(read_file("FUENTE.qls"), old);
    EXPECT_EQ(entries(dir_.path()), std::vector<std::string>{"FUENTE.qls"});
}

TEST_F(FontFileTest, AFailingTextLineIsReportedThenTheSave) {
    write_file("FUENTE.c", "old text");
    // Only the last line, "};" and its CR LF, finds the disk full.
    platform::set_write_failure_after(17441 - 4);
    // The s accepts the replacement and no key is left, so the run stops at the first message, the
    // one about the line.
    const auto line =
        run_with_keys("s", [] { dialogs::write_font("", "FUENTE", "qls", FontFormat::c_source); });
    EXPECT_EQ(line.message, "Error escribiendo en \"FUENTE.c\"");
    // The limit is armed again so that the second run meets the same full disk. Its extra Space
    // acknowledges the line error and uncovers the message of the save itself.
    platform::set_write_failure_after(17441 - 4);
    const auto save = run_with_keys(
        "s<Space>", [] { dialogs::write_font("", "FUENTE", "qls", FontFormat::c_source); });
    EXPECT_EQ(save.message, "La fuente no se ha podido grabar");
    EXPECT_EQ(read_file("FUENTE.c"), "old text");
    EXPECT_EQ(entries(dir_.path()), std::vector<std::string>{"FUENTE.c"});
}

// A full disk early in the text: the first failed line is reported once and
// the writing stops there, so the one SPACE leads to the save's failure.
TEST_F(FontFileTest, TheFirstFailedTextLineIsTheOnlyOneReported) {
    write_file("FUENTE.c", "old text");
    platform::set_write_failure_after(100);
    const auto save = run_with_keys(
        "s<Space>", [] { dialogs::write_font("", "FUENTE", "qls", FontFormat::c_source); });
    EXPECT_TRUE(save.waiting);
    EXPECT_EQ(save.message, "La fuente no se ha podido grabar");
    EXPECT_EQ(read_file("FUENTE.c"), "old text");
    EXPECT_EQ(entries(dir_.path()), std::vector<std::string>{"FUENTE.c"});
}

// The disk fills only when the buffered bytes are flushed at the close: the
// one write succeeded, and only the close can tell that the save failed.
TEST_F(FontFileTest, AFailingCloseIsNeverReportedAsSuccess) {
    const std::string old(3000, 'o');
    write_file("FUENTE.qls", old);
    // The file size limit set below applies to a whole process, so the save runs in a child and
    // the test runner keeps its own limits.
    const pid_t pid = fork();
    if (pid == 0) {
        // Exceeding the limit raises SIGXFSZ, which kills the process by default. Ignored, it lets
        // the write fail with an error the program can report.
        signal(SIGXFSZ, SIG_IGN);
        int status = 2;
        try {
            const auto shown = run_with_keys("s", [] {
                // 1024 bytes is less than the 2306 of the font, so the file cannot be completed.
                const rlimit limit{1024, 1024};
                setrlimit(RLIMIT_FSIZE, &limit);
                dialogs::write_font("", "FUENTE", "qls", FontFormat::native);
            });
            status = shown.message == "La fuente no se ha podido grabar" ? 0
                     : shown.message == "Fuente grabada"                 ? 3
                                                                         : 4;
        } catch (...) {
        }
        // _exit skips destructors and the rest of the test runner, so the child does not clean up
        // the directory the parent still examines.
        _exit(status);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "3: reported as saved, 4: another message, 2: the run failed";
    EXPECT_EQ(read_file("FUENTE.qls"), old);
    EXPECT_EQ(entries(dir_.path()), std::vector<std::string>{"FUENTE.qls"});
}

// Splits at CR LF pairs only: a lone CR or LF stays inside its line, and an unterminated rest is
// marked so that it cannot match. "a\r\nb" gives "a" and "b<no CR LF>"; a final CR LF adds no
// empty line.
std::vector<std::string> crlf_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) {
            lines.push_back(text.substr(pos) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

TEST_F(FontFileTest, TheCTextOfTheEmptyFont) {
    const auto saved =
        run_with_keys("", [] { dialogs::write_font("", "FUENTE", "qls", FontFormat::c_source); });
    EXPECT_EQ(saved.message, "Fuente grabada");
    EXPECT_EQ(entries(dir_.path()), std::vector<std::string>{"FUENTE.c"});
    const std::string text = read_file("FUENTE.c");
    // With CR LF counted: 31 for the header, 255 x 68 for characters 0 to 254, 66 for the last
    // character and 4 for the closing line.
    EXPECT_EQ(text.size(), 17441u);
    const auto lines = crlf_lines(text);
    ASSERT_EQ(lines.size(), 258u);
    EXPECT_EQ(lines[0], "{ /* Cabecera     */  0, 255,");
    std::string zeros;
    for (int r = 0; r < 9; ++r) zeros += "  0, ";
    // The literal is split after \xA0 because the c of "cter" is a hexadecimal digit and would be
    // taken into the escape.
    EXPECT_EQ(lines[1],
              "  /* Car\xA0"
              "cter   0 */ " +
                  zeros);
    EXPECT_EQ(lines[1].size(), 66u);
    // The last character's line drops the final comma and space, hence 64 bytes instead of 66.
    EXPECT_EQ(lines[256],
              "  /* Car\xA0"
              "cter 255 */ " +
                  zeros.substr(0, zeros.size() - 2));
    EXPECT_EQ(lines[256].size(), 64u);
    EXPECT_EQ(lines[257], "};");
    EXPECT_EQ(text.substr(text.size() - 4), "};\r\n");
    // As many line feeds as lines: none stands alone inside a line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 258);
}

TEST_F(FontFileTest, TheCTextRightAlignsEveryNumber) {
    // The values mix one, two and three digits, to test the padding to three columns.
    const std::uint8_t rows[9] = {255, 7, 0, 10, 99, 100, 128, 1, 42};
    for (std::size_t r = 0; r < 9; ++r) {
        // Character 65 stands for an ordinary line and 255 for the last one, which ends
        // differently.
        font::editor_glyph(65)[r] = rows[r];
        font::editor_glyph(255)[r] = rows[r];
    }
    run_with_keys("", [] { dialogs::write_font("", "F", "", FontFormat::c_source); });
    const auto lines = crlf_lines(read_file("F.c"));
    ASSERT_EQ(lines.size(), 258u);
    EXPECT_EQ(lines[66],
              "  /* Car\xA0"
              "cter  65 */ 255,   7,   0,  10,  99, 100, 128,   1,  42, ");
    EXPECT_EQ(lines[256],
              "  /* Car\xA0"
              "cter 255 */ 255,   7,   0,  10,  99, 100, 128,   1,  42");
}

// The real consumer of the text: a C compiler, with the user's declaration in
// front of it. The program it builds writes the array, which must be the
// native file of the same font byte for byte.
TEST_F(FontFileTest, TheCTextCompilesToTheNativeFile) {
    font::font_image = lopsided_font();
    run_with_keys("", [] { dialogs::write_font("", "FUENTE", "qls", FontFormat::native); });
    run_with_keys("", [] { dialogs::write_font("", "FUENTE", "qls", FontFormat::c_source); });
    // C fills missing initialisers with zeros, so a compiled array of the right size proves
    // little; the bytes are compared too.
    const auto compiled =
        testing_support::c_array_bytes("unsigned char f[2306] = " + read_file("FUENTE.c"));
    ASSERT_TRUE(compiled);
    EXPECT_EQ(*compiled, read_file("FUENTE.qls"));
    // Comparing with the expected bytes as well catches an error that both formats share.
    EXPECT_EQ(*compiled, font_file_text(lopsided_font()));
}

}  // namespace
