// The real program, run as a user or a script runs it: its exit statuses,
// its messages and the screen it leaves in --screenshot.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "images/png_image.h"
#include "platform/host_factory.h"
#include "testing/screen_reader.h"
#include "testing/temporary_directory.h"
#include "testing/x_server.h"
#include "text/cp437.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

using testing_support::read_file;
using testing_support::write_file;

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        const char* binary = std::getenv("MARBETA_BINARY");
        ASSERT_NE(binary, nullptr) << "MARBETA_BINARY is not set";
        binary_ = binary;
        ASSERT_TRUE(fs::exists(binary_)) << binary_;
    }

    void write(const char* name, const std::string& text) const {
        write_file(directory_ / name, text);
    }

    // Runs the program in the test's directory with the arguments (shell
    // words) and standard input from the named file; a run that hangs is
    // ended after 20 seconds and shows as status 124.
    ProgramRun run(const std::string& arguments, const std::string& input = "/dev/null",
                   const std::string& environment = "") const {
        const std::string command = "cd '" + directory_.path().string() + "' && " + environment +
                                    " timeout 20 '" + binary_.string() + "' " + arguments + " <" +
                                    input + " >out.txt 2>err.txt; echo $? >status.txt";
        ProgramRun result;
        if (std::system(command.c_str()) != 0) return result;
        result.status = std::stoi(read_file(directory_ / "status.txt"));
        result.out = read_file(directory_ / "out.txt");
        result.err = read_file(directory_ / "err.txt");
        return result;
    }

    fs::path binary_;
    testing_support::TemporaryDirectory directory_{"e2e"};
};

// The page cells of a screenshot row that differ from the text drawn in the
// colours with the rest of the row blank on black; empty when the pixels
// show exactly that text.
std::string row_cells_differing(const platform::Surface& screen, int page_row, int column,
                                std::string_view cp437_text, std::uint8_t foreground,
                                std::uint8_t background) {
    const int after = column + static_cast<int>(cp437_text.size());
    return testing_support::cells_differing(
               screen, page_row, 0, std::string(static_cast<std::size_t>(column), ' '), 0, 0) +
           testing_support::cells_differing(screen, page_row, column, cp437_text, foreground,
                                            background) +
           testing_support::cells_differing(
               screen, page_row, after,
               std::string(static_cast<std::size_t>(std::max(80 - after, 0)), ' '), 0, 0);
}

constexpr std::string_view title = "Marbeta   [ v 1.1 ]          Marbeta Project, 2026";

TEST_F(EndToEnd, QuitQuestionAnsweredEndsWithStatusZeroAndTheTitleOnScreen) {
    write("keys.txt", "# Esc on the main bar asks; a rejected key, then yes\n<Esc>z<Enter>\n");
    const ProgramRun result = run("--headless --keys keys.txt --screenshot end.png");
    EXPECT_EQ(result.status, 0) << result.err;
    const auto screen = platform::read_png((directory_ / "end.png").string());
    ASSERT_NE(screen, nullptr);
    // Centred red on black on page row 0 (pixel rows 48-63), nothing else there.
    EXPECT_EQ(
        row_cells_differing(*screen, 0, (80 - static_cast<int>(title.size())) / 2, title, 4, 0),
        "");
}

TEST_F(EndToEnd, FontNamedOnTheCommandLineIsReadAtStart) {
    // A name in UTF-8 on the command line, as a file manager passes it.
    fs::create_directory(directory_ / "Fuentes QL");
    std::string font(2306, '\0');
    font[1] = '\xFF';
    font[2 + 9 * 'A'] = '\x18';
    write("Fuentes QL/Ñandú.qls", font);
    write("keys.txt", "<Space><shot:read.png>");
    const ProgramRun result =
        run("--headless --keys keys.txt --font 'Fuentes QL/Ñandú.qls' 'Fuentes QL/x.cnf'");
    EXPECT_EQ(result.status, 3) << result.err;
    // The configuration file named after it is still the configuration
    // file: its refusal comes first, then the font's notice.
    EXPECT_EQ(result.err, "");
    const auto read = platform::read_png((directory_ / "read.png").string());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(row_cells_differing(*read, 22, 0, "Fuente leída"_cp437, 7, 0), "");
}

TEST_F(EndToEnd, ScriptThatRunsOutEndsWithStatusThreeAndItsScreenshot) {
    write("keys.txt", "<Esc>");
    const ProgramRun result = run("--headless --keys keys.txt --screenshot end.png");
    EXPECT_EQ(result.status, 3) << result.err;
    const auto screen = platform::read_png((directory_ / "end.png").string());
    ASSERT_NE(screen, nullptr);
    // The question is what the screen shows when the keys run out.
    EXPECT_EQ(row_cells_differing(*screen, 22, 0, "¿Quieres terminar el programa?"_cp437, 7, 0),
              "");
    EXPECT_EQ(row_cells_differing(*screen, 23, 0, "ENTER, s: Sí.  ESC, n: No"_cp437, 2, 0), "");
}

TEST_F(EndToEnd, BadOptionIsRefusedWithStatus64) {
    const ProgramRun result = run("--bogus");
    EXPECT_EQ(result.status, 64);
    EXPECT_NE(result.err.find("unknown option --bogus"), std::string::npos) << result.err;
    EXPECT_EQ(run("--headless").status, 64);
}

TEST_F(EndToEnd, MalformedKeyScriptIsRefusedNamingLineAndColumn) {
    write("keys.txt", "<Enter>\n  <Entr>\n");
    const ProgramRun result = run("--headless --keys keys.txt --screenshot end.png");
    EXPECT_EQ(result.status, 64);
    EXPECT_NE(result.err.find("keys.txt: line 2, column 3"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(directory_ / "end.png"));
}

// Nothing named as a key script makes the program wait or grow: a FIFO, a
// device or a directory is refused at once, and so is a script past the cap.
TEST_F(EndToEnd, KeyScriptsThatAreNoRegularFilesAreRefusedAtOnce) {
    ASSERT_EQ(mkfifo((directory_ / "fifo").c_str(), 0600), 0);
    fs::create_directory(directory_ / "dir");
    write("big.txt", std::string((16u << 20) + 1, 'a'));
    const std::pair<const char*, const char*> cases[] = {
        {"/dev/zero", "not a regular file"}, {"fifo", "not a regular file"},
        {"dir", "is a directory"},           {"missing.txt", "no such file"},
        {"big.txt", "larger than 16 MiB"},
    };
    for (const auto& [script, reason] : cases) {
        const auto start = std::chrono::steady_clock::now();
        const ProgramRun result = run(std::string("--headless --keys ") + script);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(result.status, 64) << script;
        EXPECT_NE(result.err.find(reason), std::string::npos) << script << ": " << result.err;
        EXPECT_LT(elapsed, std::chrono::seconds(2)) << script;
    }
}

// A screenshot or sound log named by a path that is no regular file is
// refused with the reason, at once, and the entry stays as it was: nothing
// the program did not create is ever removed, replaced or waited on.
TEST_F(EndToEnd, OutputsThatAreNoRegularFilesAreRefusedAndLeftAlone) {
    ASSERT_EQ(mkfifo((directory_ / "fifo").c_str(), 0600), 0);
    fs::create_directory(directory_ / "dir");
    fs::create_symlink("/dev/full", directory_ / "link");
    // The device node itself only where a test may make one (as root).
    const bool device = mknod((directory_ / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
    const std::pair<const char*, const char*> targets[] = {{"fifo", "not a regular file"},
                                                           {"dir", "is a directory"},
                                                           {"link", "not a regular file"},
                                                           {"full", "not a regular file"}};
    const auto type_of = [&](const char* name) {
        return fs::symlink_status(directory_ / name).type();
    };
    for (const auto& [name, reason] : targets) {
        if (std::string_view(name) == "full" && !device) continue;
        const auto type = type_of(name);
        const std::string target(name);
        write("Q", "<Esc><Enter>");  // the quit question, answered yes
        write("shot.keys", "<shot:" + target + "><Esc><Enter>");
        const std::pair<std::string, int> runs[] = {
            {"--headless --keys Q --screenshot " + target, 1},
            {"--headless --keys shot.keys", 1},
            {"--headless --keys Q --sound-log " + target, 64},
        };
        for (const auto& [arguments, status] : runs) {
            const auto start = std::chrono::steady_clock::now();
            const ProgramRun result = run(arguments);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5))
                << arguments;
            EXPECT_EQ(result.status, status) << arguments << ": " << result.err;
            EXPECT_NE(result.err.find(target + ": " + reason), std::string::npos)
                << arguments << ": " << result.err;
            EXPECT_EQ(type_of(name), type) << arguments;
        }
    }
    EXPECT_EQ(fs::read_symlink(directory_ / "link"), "/dev/full");
}

TEST_F(EndToEnd, HelpAndVersionPrintAndEndWithStatusZero) {
    const ProgramRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: marbeta [OPTIONS] [CONFIG-FILE]"), std::string::npos);
    EXPECT_EQ(run("--version").out, "marbeta 1.1\n");
}

TEST_F(EndToEnd, WithoutGraphicsTheStopMessageWaitsForSpace) {
    write("space.txt", "x ");
    const ProgramRun result = run("--no-graphics", "space.txt");
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.out.find(std::string(title)), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Este ordenador no dispone de gráficos"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Pulsa ESPACIO para continuar"), std::string::npos) << result.out;
}

TEST_F(EndToEnd, WithoutGraphicsAnEmptyInputEndsTheRun) {
    EXPECT_EQ(run("--no-graphics", "/dev/null").status, 1);
    write("keys.txt", "<Enter>");
    EXPECT_EQ(run("--headless --no-graphics --keys keys.txt", "/dev/null").status, 1);
}

TEST_F(EndToEnd, WithoutADisplayTheWindowHostFallsBackToTheStopMessage) {
    write("space.txt", " ");
    const ProgramRun result =
        run("", "space.txt", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.out.find("Este ordenador no dispone de gráficos"), std::string::npos)
        << result.out;
}

// A display whose socket takes the connection and never answers, on a
// display number of the test's own (its lock file keeps X servers of other
// tests off it): a local socket and a TCP port.
class SilentDisplay {
public:
    SilentDisplay() {
        fs::create_directories("/tmp/.X11-unix");
        for (number_ = 700 + getpid() % 200; number_ < 1000; ++number_) {
            const std::string lock = "/tmp/.X" + std::to_string(number_) + "-lock";
            const int fd = open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd < 0) continue;
            const std::string pid = std::to_string(getpid()) + "\n";
            static_cast<void>(::write(fd, pid.data(), pid.size()));
            close(fd);
            if (listen_on_both()) return;
            close_both();
            fs::remove(lock);
        }
        number_ = -1;
    }
    ~SilentDisplay() {
        if (number_ < 0) return;
        close_both();
        fs::remove(socket_path());
        fs::remove("/tmp/.X" + std::to_string(number_) + "-lock");
    }
    SilentDisplay(const SilentDisplay&) = delete;
    SilentDisplay& operator=(const SilentDisplay&) = delete;
    int number() const { return number_; }

private:
    std::string socket_path() const { return "/tmp/.X11-unix/X" + std::to_string(number_); }
    bool listen_on_both() {
        local_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un local{};
        local.sun_family = AF_UNIX;
        std::strcpy(local.sun_path, socket_path().c_str());
        tcp_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in tcp{};
        tcp.sin_family = AF_INET;
        tcp.sin_port = htons(static_cast<std::uint16_t>(6000 + number_));
        tcp.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return !fs::exists(socket_path()) &&
               bind(local_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
               listen(local_, 8) == 0 &&
               bind(tcp_, reinterpret_cast<sockaddr*>(&tcp), sizeof tcp) == 0 &&
               listen(tcp_, 8) == 0;
    }
    void close_both() {
        if (local_ >= 0) close(local_);
        if (tcp_ >= 0) close(tcp_);
        local_ = tcp_ = -1;
    }
    int number_ = -1;
    int local_ = -1;
    int tcp_ = -1;
};

// Xlib would wait for such a display's answer for ever; the start waits a
// few seconds and then goes on as without a display, saying why.
TEST_F(EndToEnd, ADisplayThatNeverAnswersIsGivenUpAfterAFewSeconds) {
    const SilentDisplay silent;
    ASSERT_GE(silent.number(), 0) << "no display number free for the test";
    write("space.txt", " ");
    const std::string number = std::to_string(silent.number());
    for (const std::string& display : {":" + number, "127.0.0.1:" + number}) {
        const auto start = std::chrono::steady_clock::now();
        const ProgramRun result =
            run("", "space.txt", "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=" + display);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15)) << display;
        EXPECT_EQ(result.status, 1) << display << ": " << result.err;
        EXPECT_NE(result.err.find("the X display " + display + " does not answer"),
                  std::string::npos)
            << result.err;
        EXPECT_NE(result.out.find("Este ordenador no dispone de gráficos"), std::string::npos)
            << result.out;
    }
}

// A server reached by ssh, a container: no display at all, and no video
// driver asked for. SDL's invisible fallback drivers are no screen.
TEST_F(EndToEnd, WithoutAnyDisplayTheProgramSaysThereIsNoGraphicsScreen) {
    write("space.txt", " ");
    const ProgramRun result =
        run("", "space.txt", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.out.find("Este ordenador no dispone de gráficos"), std::string::npos)
        << result.out;
}

// The same start where no Wayland compositor could be found either (no
// runtime directory): none of the video drivers SDL tries on the way adds
// lines of its own, so standard error stays empty.
TEST_F(EndToEnd, WithoutAnyDisplayOnlyTheProgramSpeaks) {
    write("space.txt", " ");
    const ProgramRun result = run("", "space.txt",
                                  "env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET "
                                  "-u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER");
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.out.find("Este ordenador no dispone de gráficos"), std::string::npos)
        << result.out;
    EXPECT_EQ(result.err, "");
}

// A configuration named with a non-ASCII name opens; the messages show it.
TEST_F(EndToEnd, AConfigurationWithANonAsciiNameIsRead) {
    write("configuración.cnf", "Colores S\n");
    write("keys.txt", "<shot:error.png><Space><Esc><Enter>");
    const ProgramRun result = run("--headless --keys keys.txt configuración.cnf");
    EXPECT_EQ(result.status, 0) << result.err;
    const auto screen = platform::read_png((directory_ / "error.png").string());
    ASSERT_NE(screen, nullptr);
    // The red error band, the text in light grey across the whole row.
    std::string shown("Opción no reconocida en la línea 1 del fichero configuración.cnf"_cp437);
    shown.resize(80, ' ');
    EXPECT_EQ(row_cells_differing(*screen, 22, 0, shown, 7, 4), "");
}

// The real window, on an X server of the test's own (Xvfb), typed at with
// xdotool; the window is looked for by the program's process, so that no
// other window named like it can take the keys. SDL's system libraries keep
// some memory to the end, so the leak check is off for this process.
TEST_F(EndToEnd, RealWindowTakesTheScriptThenTheKeyboard) {
    if (!testing_support::XServer::available() ||
        std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no Xvfb or no xdotool";
    const testing_support::XServer server(directory_);
    ASSERT_FALSE(server.display().empty()) << server.log();
    write("keys.txt", "<Esc><shot:script.png>n");
    // A loaded machine (all tests at once, under the sanitizers) may take
    // seconds to show the window: the search goes on while the program runs.
    write("window.sh",
          "ASAN_OPTIONS=detect_leaks=0 timeout 60 sh -c 'echo $$ >program.pid; exec \"$0\" \"$@\"' "
          "\"$1\" --keys keys.txt --scale 1 --screenshot end.png </dev/null >out.txt 2>err.txt &\n"
          "program=$!\n"
          "while kill -0 $program 2>/dev/null; do\n"
          "  [ -s program.pid ] && wid=$(xdotool search --all --onlyvisible --pid \"$(cat "
          "program.pid)\" --name '^Marbeta$' 2>/dev/null | head -n 1)\n"
          "  [ -n \"$wid\" ] && break; sleep 0.1\n"
          "done\n"
          "[ -n \"$wid\" ] && xdotool windowfocus --sync \"$wid\" 2>/dev/null && sleep 0.3 &&\n"
          "  xdotool key --delay 60 Escape Return\n"
          "wait $program; echo $? >status.txt\n");
    const std::string command = "cd '" + directory_.path().string() +
                                "' && DISPLAY=" + server.display() + " sh window.sh '" +
                                binary_.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(read_file(directory_ / "status.txt"), "0\n") << read_file(directory_ / "err.txt");
    // The script's screenshot shows the question the script declined.
    const auto asked = platform::read_png((directory_ / "script.png").string());
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(row_cells_differing(*asked, 22, 0, "¿Quieres terminar el programa?"_cp437, 7, 0), "");
    const auto screen = platform::read_png((directory_ / "end.png").string());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(
        row_cells_differing(*screen, 0, (80 - static_cast<int>(title.size())) / 2, title, 4, 0),
        "");
}

}  // namespace
