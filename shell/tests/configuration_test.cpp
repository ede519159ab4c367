// The configuration file read from real files, its errors as the message
// line shows them, and the choice of file at start-up.
#include "shell/configuration.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "console/keyboard.h"
#include "dialogs/file_chooser.h"
#include "editing/edit_menu.h"
#include "qlstrip/ql_strip.h"
#include "testing/child_process.h"
#include "testing/screen_reader.h"
#include "testing/temporary_directory.h"
#include "text/cp437.h"

namespace {

struct Options {
    int sound = 0, show = 0, sort = 0;
    bool operator==(const Options&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Options& o) {
    return out << "{Sonido " << o.sound << ", Mostrar " << o.show << ", Ordenar " << o.sort << "}";
}

void set_options(Options o) {
    console::sound_enabled = static_cast<std::uint8_t>(o.sound);
    editing::show_full_font = static_cast<std::uint8_t>(o.show);
    dialogs::sort_file_names = static_cast<std::uint8_t>(o.sort);
}
Options current_options() {
    return {console::sound_enabled, editing::show_full_font, dialogs::sort_file_names};
}

using testing_support::write_file;

struct Outcome {
    bool waiting = false;
    std::string message;
    Options options;
};

// Runs `action` on a headless screen (sound as the options say); the
// message line's text row and the options when it returned or waited for a
// key beyond the script.
template <typename Action>
Outcome run_with_keys(const std::string& keys, Options start, Action action) {
    testing_support::HeadlessSession session(keys, start.sound != 0);
    set_options(start);
    Outcome outcome;
    outcome.waiting = !testing_support::runs_to_its_end(action);
    outcome.message = testing_support::read_row_utf8(22);
    outcome.options = current_options();
    return outcome;
}

class ConfigurationTest : public ::testing::Test {
protected:
    void TearDown() override { set_options({}); }
    testing_support::TemporaryDirectory dir_{"config", testing_support::MakeCurrent::yes};
};

std::string unrecognised(int line, std::string_view file) {
    return "Opción no reconocida en la línea " + std::to_string(line) + " del fichero " +
           std::string(file);
}

TEST_F(ConfigurationTest, LinesSetTheOptionsAndReportUnknownKeys) {
    struct Case {
        const char* what;
        std::string text;
        Options start, end;
        std::vector<int> error_lines;
    };
    const std::string long_piece = "Sonido S" + std::string(511 - 8, ' ');
    const std::vector<Case> cases = {
        {"a comment after blanks, a remark after the value",
         "   * Sonido S y más\nSonido S // encendido\n",
         {},
         {1, 0, 0},
         {}},
        {"values si, Sí, SI",
         "Sonido si\nMostrar " + std::string("Sí"_cp437) + "\nOrdenar SI\n",
         {},
         {1, 1, 1},
         {}},
        {"values no, 1, yes", "Sonido no\nMostrar 1\nOrdenar yes\n", {1, 1, 1}, {0, 0, 0}, {}},
        {"further words are ignored", "Sonido Si ignorado\nOrdenar No\n", {0, 0, 1}, {1, 0, 0}, {}},
        {"a key without a value changes nothing", "Sonido\nMostrar   \n", {1, 1, 0}, {1, 1, 0}, {}},
        {"a setting given twice takes the later",
         "Ordenar S\nOrdenar N\nMostrar N\nMostrar S\n",
         {},
         {0, 1, 0},
         {}},
        {"keys keep their case; lines count comments and blanks",
         "* comentario\n\n// nota\n  \nsonido S\n",
         {},
         {0, 0, 0},
         {5}},
        {"a tab belongs to the word",
         "Sonido\tS\n\tOrdenar S\nMostrar\tS x\n",
         {},
         {0, 0, 0},
         {1, 2, 3}},
        {"reading goes on after an error",
         "Volumen 3\nSonido S\nColor rojo\nOrdenar S\n",
         {},
         {1, 0, 1},
         {1, 3}},
        {"CR LF line ends and leading blanks",
         "  Sonido S\r\n\tMostrar S\r\nOrdenar S\r\n",
         {},
         {1, 0, 1},
         {2}},
        {"a long line is read in pieces of 511",
         long_piece + "Mostrar S\nmal\n",
         {},
         {1, 1, 0},
         {3}},
        {"only comments and blank lines", "* uno\n\n   \n// dos\n\t\n", {1, 0, 1}, {1, 0, 1}, {}},
        {"an empty file", "", {1, 1, 0}, {1, 1, 0}, {}},
        {"no line feed at the end", "Ordenar S", {}, {0, 0, 1}, {}},
        {"a zero byte ends the line",
         std::string("Sonido\0 x N\n\0Volumen 3\nOrdenar S\0 N\n", 36),
         {1, 0, 0},
         {1, 0, 1},
         {}},
    };
    for (const auto& c : cases) {
        write_file("prueba.cnf", c.text);
        // Each error in turn, with the Space bar given for those before it.
        for (std::size_t i = 0; i < c.error_lines.size(); ++i) {
            std::string keys;
            for (std::size_t k = 0; k < i; ++k) keys += "<Space>";
            const auto shown =
                run_with_keys(keys, c.start, [] { shell::read_configuration("prueba.cnf"); });
            EXPECT_TRUE(shown.waiting) << c.what << ": error " << i + 1 << " not shown";
            EXPECT_EQ(shown.message, unrecognised(c.error_lines[i], "prueba.cnf")) << c.what;
        }
        std::string keys;
        for (std::size_t k = 0; k < c.error_lines.size(); ++k) keys += "<Space>";
        const auto done =
            run_with_keys(keys, c.start, [] { shell::read_configuration("prueba.cnf"); });
        EXPECT_FALSE(done.waiting) << c.what << ": more errors than expected";
        EXPECT_EQ(done.options, c.end) << c.what;
        // The wait notice stays until the main screen replaces it.
        EXPECT_EQ(done.message, "Leyendo configuración...") << c.what;
    }
}

// VistaQL shows or hides the QL strip above the page, in the other
// options' way: a value starting with S shows it, any other hides it, and
// the key alone leaves it as it was.
TEST_F(ConfigurationTest, VistaQlShowsOrHidesTheQlStrip) {
    const struct {
        std::string text;
        std::uint8_t start, end;
    } cases[] = {
        {"VistaQL No\n", 1, 0}, {"VistaQL Si\n", 0, 1}, {"VistaQL s\n", 0, 1},
        {"VistaQL\n", 0, 0},    {"VistaQL\n", 1, 1},    {"Sonido S\n", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        write_file("prueba.cnf", c.text);
        qlstrip::strip_shown = c.start;
        const auto shown = run_with_keys("", {}, [] { shell::read_configuration("prueba.cnf"); });
        EXPECT_EQ(shown.message.find("no reconocida"), std::string::npos) << shown.message;
        EXPECT_EQ(qlstrip::strip_shown, c.end);
    }
    qlstrip::strip_shown = 1;
}

TEST_F(ConfigurationTest, ReaderCountsEveryLineAndReturnsPreparedLines) {
    write_file("c.cnf", "* a\n\nSonido S   // x\n\t \nMostrar\t N \t\n");
    std::optional<shell::ConfigReader> reader;
    testing_support::HeadlessSession session;
    reader = shell::open_config_reader("c.cnf");
    ASSERT_TRUE(reader);
    EXPECT_EQ(shell::next_config_line(*reader), "Sonido S");
    EXPECT_EQ(reader->line_count, 3);
    EXPECT_EQ(shell::next_config_line(*reader), "Mostrar\t N");
    EXPECT_EQ(reader->line_count, 5);
    EXPECT_EQ(shell::next_config_line(*reader), std::nullopt);
    EXPECT_TRUE(fileaccess::close_file(std::move(reader->file)));
}

TEST_F(ConfigurationTest, AMissingFileIsReportedAndTheDefaultsStay) {
    const auto shown = run_with_keys("", {}, [] { shell::read_configuration("nada.cnf"); });
    EXPECT_TRUE(shown.waiting);
    EXPECT_EQ(shown.message, "El fichero \"nada.cnf\" no se puede leer");
    const auto done = run_with_keys("<Space>", {}, [] { shell::read_configuration("nada.cnf"); });
    EXPECT_FALSE(done.waiting);
    EXPECT_EQ(done.options, Options{});
}

TEST_F(ConfigurationTest, StartUpReadsTheNamedFileOrMbtaCnf) {
    // No argument and no Mbta.cnf: nothing at all is shown.
    const auto nothing =
        run_with_keys("", {}, [] { shell::configure_from_command_line(std::nullopt); });
    EXPECT_FALSE(nothing.waiting);
    EXPECT_EQ(nothing.message, "");
    // A file named on the command line is read without testing for it.
    const auto missing =
        run_with_keys("", {}, [] { shell::configure_from_command_line(std::string("otra.cnf")); });
    EXPECT_EQ(missing.message, "El fichero \"otra.cnf\" no se puede leer");
    write_file("Mbta.cnf", "Sonido S\n");
    write_file("otra.cnf", "Ordenar S\n");
    const auto by_default =
        run_with_keys("", {}, [] { shell::configure_from_command_line(std::nullopt); });
    EXPECT_EQ(by_default.options, (Options{1, 0, 0}));
    const auto named =
        run_with_keys("", {}, [] { shell::configure_from_command_line(std::string("otra.cnf")); });
    EXPECT_EQ(named.options, (Options{0, 0, 1}));
}

// The line count is wide enough for every line of a file the reader takes.
TEST_F(ConfigurationTest, LinesPastSixtyFiveThousandAreNumberedRight) {
    write_file("c.cnf", std::string(65536, '\n') + "sonido S\n");
    const auto shown = run_with_keys("", {}, [] { shell::read_configuration("c.cnf"); });
    EXPECT_EQ(shown.message, unrecognised(65537, "c.cnf"));
}

// What is no regular file, or too large to be a configuration, is reported
// as a file that cannot be read, at once; as Mbta.cnf it is passed over.
TEST_F(ConfigurationTest, FilesThatAreNoConfigurationAreNeverWaitedFor) {
    ASSERT_EQ(mkfifo("fifo.cnf", 0600), 0);
    write_file("big.cnf", std::string(shell::largest_config_bytes + 1, '*'));
    const auto end = testing_support::run_in_child(
        [] {
            for (const char* name : {"fifo.cnf", "/dev/zero", "big.cnf"}) {
                const auto shown = run_with_keys(
                    "", {}, [&] { shell::configure_from_command_line(std::string(name)); });
                if (shown.message != "El fichero \"" + std::string(name) + "\" no se puede leer")
                    return 2;
            }
            std::filesystem::rename("fifo.cnf", "Mbta.cnf");
            const auto by_default =
                run_with_keys("", {}, [] { shell::configure_from_command_line(std::nullopt); });
            return by_default.waiting || by_default.message != "" ? 3 : 0;
        },
        3);
    EXPECT_FALSE(end.timed_out()) << "a configuration was waited for or read without end";
    EXPECT_EQ(end.status, 0) << "2: a file was not refused, 3: a FIFO Mbta.cnf was not passed over";
}

// A path from the command line is the host's: opened as it is, and shown
// on the screen with what code page 437 lacks as '?'.
TEST_F(ConfigurationTest, ANamedFileIsOpenedByItsHostPath) {
    write_file("configuración.cnf", "Sonido S\nColor 3\n");
    const auto read = run_with_keys(
        "", {}, [] { shell::configure_from_command_line(std::string("configuración.cnf")); });
    EXPECT_EQ(read.message, unrecognised(2, "configuración.cnf"));
    const auto after = run_with_keys("<Space>", {}, [] {
        shell::configure_from_command_line(std::string("configuración.cnf"));
    });
    EXPECT_EQ(after.options, (Options{1, 0, 0}));
    const auto missing = run_with_keys(
        "", {}, [] { shell::configure_from_command_line(std::string("josé/файл.cnf")); });
    EXPECT_EQ(missing.message, "El fichero \"josé/????.cnf\" no se puede leer");
}

}  // namespace
