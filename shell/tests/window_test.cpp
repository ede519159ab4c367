// The real window under a real X server (an Xvfb of each test's own, so
// that tests running side by side never type into each other's windows),
// driven with xdotool and read back with xwd; and the close request, which
// the headless host can deliver too (<0xFFFF> in a key script).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "images/png_image.h"
#include "platform/host_factory.h"
#include "testing/screen_reader.h"
#include "testing/temporary_directory.h"
#include "testing/x_server.h"
#include "text/cp437.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testing_support::cells_differing;
using testing_support::read_file;
using testing_support::write_file;

bool have(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// Where two screens differ, as "x,y" of the first differing pixel; empty when equal.
std::string first_difference(const platform::Surface& a, const platform::Surface& b) {
    for (int y = 0; y < platform::surface_height; ++y)
        for (int x = 0; x < platform::surface_width; ++x)
            if (a.at(x, y) != b.at(x, y))
                return std::to_string(x) + "," + std::to_string(y) + ": " +
                       std::to_string(a.at(x, y)) + " vs " + std::to_string(b.at(x, y));
    return "";
}

// What a test waits for the window to show.
using Shows = std::function<bool(const platform::Surface&)>;

// The text in the colours on a page row from the column.
Shows text_at(int page_row, int column, std::string_view cp437_text, std::uint8_t foreground,
              std::uint8_t background) {
    return [=, text = std::string(cp437_text)](const platform::Surface& screen) {
        return cells_differing(screen, page_row, column, text, foreground, background).empty();
    };
}

// Exactly the pixels of another screen.
Shows same_as(const platform::Surface& expected) {
    return [&expected](const platform::Surface& screen) {
        return first_difference(screen, expected).empty();
    };
}

// An X window dump (xwd) as its pixels' RGB values.
struct WindowImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row-major
    std::uint32_t at(int x, int y) const {
        return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
    }
};

std::uint32_t big_endian_32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

int shift_of(std::uint32_t mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1u) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Reads a true-colour ZPixmap dump of 24 or 32 bits a pixel; none otherwise.
std::optional<WindowImage> read_xwd(const fs::path& path) {
    const std::string bytes = read_file(path);
    if (bytes.size() < 100) return std::nullopt;
    // The header is 25 big-endian 32-bit fields.
    const auto field = [&](int index) {
        return big_endian_32(bytes, static_cast<std::size_t>(index) * 4);
    };
    const std::uint32_t header_size = field(0), format = field(2), width = field(4),
                        height = field(5), byte_order = field(7), bits_per_pixel = field(11),
                        bytes_per_line = field(12), red_mask = field(14), green_mask = field(15),
                        blue_mask = field(16), colours = field(19);
    if (format != 2 || (bits_per_pixel != 32 && bits_per_pixel != 24)) return std::nullopt;
    const std::size_t data = header_size + 12u * colours;
    if (bytes.size() < data + static_cast<std::size_t>(bytes_per_line) * height)
        return std::nullopt;
    WindowImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgb.reserve(static_cast<std::size_t>(width) * height);
    const std::size_t pixel_bytes = bits_per_pixel / 8;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t at =
                data + static_cast<std::size_t>(y) * bytes_per_line + x * pixel_bytes;
            std::uint32_t pixel = 0;
            for (std::size_t i = 0; i < pixel_bytes; ++i) {
                const auto byte = static_cast<std::uint8_t>(bytes[at + i]);
                pixel = byte_order == 0 ? pixel | (static_cast<std::uint32_t>(byte) << (8 * i))
                                        : (pixel << 8) | byte;
            }
            const auto channel = [&](std::uint32_t mask) {
                return ((pixel & mask) >> shift_of(mask)) & 0xFFu;
            };
            image.rgb.push_back(channel(red_mask) << 16 | channel(green_mask) << 8 |
                                channel(blue_mask));
        }
    return image;
}

// The 640 x 480 picture that the window shows at `scale` from (left, top),
// as colour indices; null when a pixel has no palette colour or a scaled
// pixel is not one colour throughout (the picture is not crisp).
std::unique_ptr<platform::Surface> picture_in(const WindowImage& image, int scale, int left,
                                              int top) {
    if (left < 0 || top < 0 || left + platform::surface_width * scale > image.width ||
        top + platform::surface_height * scale > image.height)
        return nullptr;
    auto surface = std::make_unique<platform::Surface>();
    for (int y = 0; y < platform::surface_height; ++y)
        for (int x = 0; x < platform::surface_width; ++x) {
            const std::uint32_t colour = image.at(left + x * scale, top + y * scale);
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    if (image.at(left + x * scale + dx, top + y * scale + dy) != colour)
                        return nullptr;
            std::size_t index = 0;
            while (index < platform::palette_rgb.size() && platform::palette_rgb[index] != colour)
                ++index;
            if (index == platform::palette_rgb.size()) return nullptr;
            surface->at(x, y) = static_cast<std::uint8_t>(index);
        }
    return surface;
}

// A test's own X server and the editor in a window on it.
class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!have("Xvfb") || !have("xdotool") || !have("xwd"))
            GTEST_SKIP() << "Xvfb, xdotool or xwd is missing";
        const char* binary = std::getenv("MARBETA_BINARY");
        ASSERT_NE(binary, nullptr) << "MARBETA_BINARY is not set";
        binary_ = binary;
        server_.emplace(directory_, screen_geometry(), server_options());
        display_ = server_->display();
        ASSERT_FALSE(display_.empty()) << server_->log();
    }

    // The X server's screen, large enough for the window's scale.
    virtual std::string screen_geometry() const { return "1280x1024x24"; }
    // Further options for the X server.
    virtual std::string server_options() const { return ""; }

    void TearDown() override {
        if (started_ && !exit_status(0ms)) {
            shell("kill $(cat program.pid) 2>/dev/null");
            exit_status(5s);
        }
        server_.reset();
    }

    // Runs a shell command in the test's directory on the test's display.
    int shell(const std::string& command) const {
        const std::string line = "cd '" + directory_.path().string() + "' && DISPLAY=" + display_ +
                                 " && export DISPLAY && " + command;
        return std::system(line.c_str());
    }

    void write(const char* name, const std::string& text) const {
        write_file(directory_ / name, text);
    }

    // Starts the editor in its window with the arguments (shell words) and
    // waits for the window: the editor's own, found by its process, not
    // any window of that name. SDL's system libraries keep some memory to
    // the end, so the leak check is off. A loaded machine (all tests at
    // once, under the sanitizers) may take seconds to show the window.
    void start(const std::string& arguments, const std::string& environment = "") {
        write("run.sh",
              "timeout 120 sh -c 'echo $$ >program.pid; exec \"$0\" \"$@\"' env "
              "ASAN_OPTIONS=detect_leaks=0 " +
                  environment + " '" + binary_.string() + "' " + arguments +
                  " </dev/null >out.txt 2>err.txt\n"
                  "echo $? >status.txt\n");
        ASSERT_EQ(shell("{ sh run.sh & }"), 0);
        started_ = true;
        for (auto waited = 0ms; waited < 60s && window_.empty() && !exit_status(0ms);
             waited += 50ms) {
            std::this_thread::sleep_for(50ms);
            shell(
                "[ -s program.pid ] && xdotool search --all --onlyvisible --pid "
                "\"$(cat program.pid)\" --name '^Marbeta$' >window.txt 2>/dev/null");
            std::string id = read_file(directory_ / "window.txt");
            if (const auto end = id.find('\n'); end != std::string::npos)
                window_ = id.substr(0, end);
        }
        ASSERT_FALSE(window_.empty()) << read_file(directory_ / "err.txt");
        ASSERT_EQ(shell("xdotool windowfocus --sync " + window_), 0);
        std::this_thread::sleep_for(300ms);
    }

    // Types with xdotool (its arguments), then gives the editor a moment;
    // what it shows then is read with picture_when().
    void xdotool(const std::string& arguments) const {
        ASSERT_EQ(shell("xdotool " + arguments), 0) << arguments;
        std::this_thread::sleep_for(400ms);
    }

    std::optional<WindowImage> capture() const {
        if (shell("xwd -silent -id " + window_ + " >window.xwd") != 0) return std::nullopt;
        return read_xwd(directory_ / "window.xwd");
    }

    // The window's picture at the scale from its top-left corner once it
    // shows all that is wanted, or the last one read if the editor has not
    // drawn that within 20 s; null when none could be read. The editor may
    // be slow on a loaded machine: the window is looked at until it shows
    // the outcome, not once after a fixed pause.
    std::unique_ptr<platform::Surface> picture_when(std::initializer_list<Shows> wanted,
                                                    int scale = 1) const {
        std::unique_ptr<platform::Surface> picture;
        for (auto waited = 0ms; waited < 20s; waited += 100ms) {
            const auto image = capture();
            picture = image ? picture_in(*image, scale, 0, 0) : nullptr;
            if (picture && std::all_of(wanted.begin(), wanted.end(),
                                       [&](const Shows& shows) { return shows(*picture); }))
                break;
            std::this_thread::sleep_for(100ms);
        }
        return picture;
    }

    // The editor's exit status once it has ended; none if it runs on.
    std::optional<int> exit_status(std::chrono::milliseconds patience = 30s) const {
        for (auto waited = 0ms; waited < patience; waited += 50ms) {
            const std::string status = read_file(directory_ / "status.txt");
            if (!status.empty() && status.back() == '\n') return std::stoi(status);
            std::this_thread::sleep_for(50ms);
        }
        return std::nullopt;
    }

    // How often the editor's threads have gone to sleep so far: every
    // wakeup ends one of these. Preemption by a busy machine is no wakeup
    // and is not counted.
    long context_switches() const {
        shell("cat /proc/$(cat program.pid)/task/*/status >switches.txt 2>/dev/null");
        std::istringstream lines(read_file(directory_ / "switches.txt"));
        long total = 0;
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("voluntary_ctxt_switches:"))
                total += std::stol(line.substr(line.find(':') + 1));
        return total;
    }

    // The editor's CPU time so far, in clock ticks (user + system).
    long cpu_ticks() const {
        shell("cut -d ')' -f 2- /proc/$(cat program.pid)/stat >stat.txt");
        std::istringstream fields(read_file(directory_ / "stat.txt"));
        // After the command's name: state is field 3, utime 14, stime 15.
        std::string field;
        long utime = 0, stime = 0;
        for (int number = 3; number <= 15 && fields >> field; ++number) {
            if (number == 14) utime = std::stol(field);
            if (number == 15) stime = std::stol(field);
        }
        return utime + stime;
    }

    // Runs the same program headless with the key script and reads its
    // end-of-run screenshot (the screen when the script ran out).
    std::unique_ptr<platform::Surface> headless_screen(const std::string& key_script) {
        write("keys.txt", key_script);
        shell("ASAN_OPTIONS=detect_leaks=0 timeout 20 '" + binary_.string() +
              "' --headless --keys keys.txt --screenshot headless.png </dev/null >/dev/null 2>&1");
        return platform::read_png((directory_ / "headless.png").string());
    }

    fs::path binary_;
    testing_support::TemporaryDirectory directory_{"window"};
    std::optional<testing_support::XServer> server_;
    std::string display_;
    std::string window_;
    bool started_ = false;
};

// The name prompt of Fichero > Grabar > Nativo: page row 15, from column 41,
// light grey on red; the cursor cell shows the colours swapped.
constexpr int name_row = 15;
constexpr int name_column = 41;

TEST_F(RealWindow, ShowsPixelForPixelWhatTheHeadlessHostShowsForTheSameKeys) {
    // Edición, Carácter, number 65 (6 x +10, 5 x +1), three pixels set in the
    // bitmap editor, kept with Enter, then the whole font shown (waits for a key).
    const auto expected = headless_screen(
        "ec<Right><Right><Right><Right><Right><Right><Up><Up><Up><Up><Up><Enter>"
        "<Space><Right><Space><Down><Space><Enter>f");
    ASSERT_NE(expected, nullptr);
    start("--scale 1");
    xdotool(
        "key --delay 50 e c Right Right Right Right Right Right Up Up Up Up Up Return "
        "space Right space Down space Return f");
    const auto shown = picture_when({same_as(*expected)});
    ASSERT_NE(shown, nullptr) << "colours outside the palette";
    const auto image = capture();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 640);
    EXPECT_EQ(image->height, 480);
    EXPECT_EQ(first_difference(*shown, *expected), "");
    EXPECT_EQ(cells_differing(*shown, 22, 0, "Así está la fuente ahora"_cp437, 7, 0), "");
}

TEST_F(RealWindow, TypesThroughTheKeyboardLayoutFollowsCapsLockAndKeepsTheQlKeys) {
    if (!have("setxkbmap")) GTEST_SKIP() << "setxkbmap is missing";
    start("--scale 1");
    xdotool("key --delay 50 Return g n");
    ASSERT_EQ(shell("setxkbmap es"), 0);
    // The Spanish layout's own keys, and a dead key composing with a letter.
    xdotool("key --delay 50 ntilde dead_acute a ccedilla shift+ntilde");
    auto screen = picture_when({text_at(name_row, name_column, "ñáçÑ"_cp437, 7, 4)});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(cells_differing(*screen, name_row, name_column, "ñáçÑ"_cp437, 7, 4), "");
    EXPECT_EQ(cells_differing(*screen, 23, 71, "minúscula"_cp437, 0, 2), "");

    // Caps Lock shows at once, with no key reaching the field.
    xdotool("key Caps_Lock");
    screen = picture_when({text_at(23, 71, "MAYUSCULA", 0, 4)});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(cells_differing(*screen, 23, 71, "MAYUSCULA", 0, 4), "");
    EXPECT_EQ(cells_differing(*screen, name_row, name_column, "ñáçÑ "_cp437, 7, 4), "45 ")
        << "only the cursor cell, after the text, differs";
    xdotool("key Caps_Lock");
    screen = picture_when({text_at(23, 71, "minúscula"_cp437, 0, 2)});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(cells_differing(*screen, 23, 71, "minúscula"_cp437, 0, 2), "");

    // Alt-Left is the QL's Home: the cursor goes to the first character,
    // and typing there inserts before it; Alt-Right is End.
    xdotool("key alt+Left");
    screen = picture_when({text_at(name_row, name_column, "ñ"_cp437, 4, 7)});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(cells_differing(*screen, name_row, name_column, "ñ"_cp437, 4, 7), "");
    xdotool("key --delay 50 x alt+Right");
    screen = picture_when({text_at(name_row, name_column, "xñáçÑ"_cp437, 7, 4),
                           text_at(name_row, name_column + 5, " ", 4, 7)});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(cells_differing(*screen, name_row, name_column, "xñáçÑ"_cp437, 7, 4), "");
    EXPECT_EQ(cells_differing(*screen, name_row, name_column + 5, " ", 4, 7), "");
    // Alt+Enter is the window's own key (full screen): the field never sees it.
    xdotool("key alt+Return");
    xdotool("key alt+Return");
    screen = picture_when({text_at(22, 0, "Escribe y edita el texto."_cp437, 0, 2)});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(cells_differing(*screen, 22, 0, "Escribe y edita el texto."_cp437, 0, 2), "");
}

// The lock changed while another window had the keyboard: the field shows
// the new state as soon as the window has the keyboard back, before any key.
TEST_F(RealWindow, TheLockChangedElsewhereShowsOnComingBack) {
    start("--scale 1");
    xdotool("key --delay 50 Return g n");
    auto screen = picture_when({text_at(23, 71, "minúscula"_cp437, 0, 2)});
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(cells_differing(*screen, 23, 71, "minúscula"_cp437, 0, 2), "");
    // The keyboard to the root window, the lock pressed there, and back.
    ASSERT_EQ(shell("xwininfo -root | sed -n 's/.*Window id: \\(0x[0-9a-f]*\\).*/\\1/p' "
                    ">root.txt"),
              0);
    const std::string root = read_file(directory_ / "root.txt");
    ASSERT_FALSE(root.empty());
    // The pointer off the window first: with the keyboard on the root window
    // a key goes to the window under the pointer.
    xdotool("mousemove 0 0");
    xdotool("windowfocus --sync " + root.substr(0, root.find('\n')));
    xdotool("key Caps_Lock");
    const auto back = std::chrono::steady_clock::now();
    xdotool("windowfocus --sync " + window_);
    screen = picture_when({text_at(23, 71, "MAYUSCULA", 0, 4)});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(cells_differing(*screen, 23, 71, "MAYUSCULA", 0, 4), "");
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - back);
    std::cout << "[ lock ] shown " << waited.count() << " ms after the focus came back\n";
    xdotool("key Caps_Lock");  // the server's lock as it was, for the tests after
}

TEST_F(RealWindow, IdlesInTheTextFieldAtNoCpu) {
    start("--scale 1");
    xdotool("key --delay 50 Return g n");
    const auto screen = picture_when({text_at(23, 71, "minúscula"_cp437, 0, 2)});
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(cells_differing(*screen, 23, 71, "minúscula"_cp437, 0, 2), "")
        << "the name field is not shown";
    shell("getconf CLK_TCK >ticks.txt");
    const long ticks_per_second = std::stol(read_file(directory_ / "ticks.txt"));
    const long ticks_before = cpu_ticks();
    const long switches_before = context_switches();
    constexpr int seconds = 5;
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long wakeups = context_switches() - switches_before;
    const long used = cpu_ticks() - ticks_before;
    const double share =
        static_cast<double>(used) / static_cast<double>(ticks_per_second * seconds);
    std::cout << "[ idle ] " << wakeups << " wakeups and " << used << " ticks in " << seconds
              << " s = " << share * 100.0 << " % of one CPU\n";
    // The field follows Caps Lock, but by its key events, never on a timer.
    EXPECT_LE(wakeups, seconds);
    EXPECT_LE(share, 0.02);
}

// A key is two X events, its press and its release; nothing else the
// window does for it (drawing, presenting, SDL stamping the press on the
// window's properties) may wake the program again.
TEST_F(RealWindow, WakesOnlyForEachKeysPressAndRelease) {
    start("--scale 1");
    const auto bar = picture_when({});
    ASSERT_NE(bar, nullptr);
    std::string keys;
    constexpr int key_count = 40;
    for (int i = 0; i < key_count / 2; ++i) keys += " Right Left";
    const long switches_before = context_switches();
    xdotool("key --delay 30" + keys);
    const long wakeups = context_switches() - switches_before;
    std::cout << "[ keys ] " << wakeups << " wakeups for " << key_count << " keys\n";
    // Press and release may come in one read on a slow machine, never more.
    // The margin takes the few sleeps that a busy machine adds to any
    // program (a page read back in, a lock briefly held elsewhere: 85 for
    // these keys once, with the whole suite and more running beside it); a
    // third wakeup a key would be 120.
    EXPECT_LE(wakeups, 2 * key_count + 8);
    // The bar still answers every key: forty moves there and back end where they began.
    const auto after = picture_when({[&](const platform::Surface& shown) {
        return std::equal(bar->pixels.begin(), bar->pixels.end(), shown.pixels.begin());
    }});
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(std::equal(bar->pixels.begin(), bar->pixels.end(), after->pixels.begin()));
}

// The X server ending under the window (the session closed, the server
// gone) ends the editor at once with status 1, as Xlib's own handler
// would, and never leaves it running at full CPU on the dead connection.
TEST_F(RealWindow, EndsWhenItsDisplayGoes) {
    start("--scale 1");
    ASSERT_NE(picture_when({}), nullptr);
    server_.reset();
    const std::optional<int> status = exit_status(10s);
    ASSERT_TRUE(status.has_value()) << "the editor runs on without its display";
    EXPECT_EQ(*status, 1);
    EXPECT_NE(read_file(directory_ / "err.txt").find("was lost"), std::string::npos)
        << read_file(directory_ / "err.txt");
}

// The same while a key script is still being typed: a long script with a
// screenshot at every key takes many seconds, and a lost display must not
// wait for its end.
TEST_F(RealWindow, EndsWhenItsDisplayGoesWhileAScriptIsTyped) {
    std::string script;
    for (int i = 0; i < 20000; ++i) script += "<shot:s.png><Right>";
    write("long.keys", script);
    start("--scale 1 --keys long.keys");
    server_.reset();
    const std::optional<int> status = exit_status(5s);
    ASSERT_TRUE(status.has_value()) << "the editor types on without its display";
    EXPECT_EQ(*status, 1);
    EXPECT_NE(read_file(directory_ / "err.txt").find("was lost"), std::string::npos)
        << read_file(directory_ / "err.txt");
}

TEST_F(RealWindow, CloseAsksAndNoBringsTheScreenBackAndYesEndsWithStatusZero) {
    if (!have("python3")) GTEST_SKIP() << "python3 is missing (it sends the close request)";
    // What a window manager's close button sends: WM_DELETE_WINDOW. The
    // round trip at the end makes the server handle the message before the
    // connection closes: a server that sees the connection gone first drops
    // what it had not yet read.
    write("close.py",
          "import ctypes, sys\n"
          "x = ctypes.cdll.LoadLibrary('libX11.so.6')\n"
          "x.XOpenDisplay.restype = ctypes.c_void_p\n"
          "x.XOpenDisplay.argtypes = [ctypes.c_char_p]\n"
          "x.XInternAtom.restype = ctypes.c_ulong\n"
          "x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]\n"
          "class Message(ctypes.Structure):\n"
          "    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong),\n"
          "                ('send_event', ctypes.c_int), ('display', ctypes.c_void_p),\n"
          "                ('window', ctypes.c_ulong), ('message_type', ctypes.c_ulong),\n"
          "                ('format', ctypes.c_int), ('data', ctypes.c_long * 5)]\n"
          "class Event(ctypes.Union):\n"
          "    _fields_ = [('xclient', Message), ('pad', ctypes.c_long * 24)]\n"
          "x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,\n"
          "                         ctypes.c_long, ctypes.POINTER(Event)]\n"
          "display = x.XOpenDisplay(None)\n"
          "if not display: sys.exit(1)\n"
          "window = int(sys.argv[1])\n"
          "event = Event()\n"
          "event.xclient.type = 33\n"
          "event.xclient.window = window\n"
          "event.xclient.message_type = x.XInternAtom(display, b'WM_PROTOCOLS', 0)\n"
          "event.xclient.format = 32\n"
          "event.xclient.data[0] = x.XInternAtom(display, b'WM_DELETE_WINDOW', 0)\n"
          "x.XSendEvent(display, window, 0, 0, ctypes.byref(event))\n"
          "x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]\n"
          "x.XSync(display, 0)\n"
          "x.XCloseDisplay.argtypes = [ctypes.c_void_p]\n"
          "x.XCloseDisplay(display)\n");
    start("--scale 1");
    // In the name field, with a name typed: the message line holds the
    // field's help and its indicators, and the field its text and cursor.
    xdotool("key --delay 50 Return g n a b c Left");
    const auto before = picture_when({text_at(name_row, name_column, "ab"_cp437, 7, 4)});
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(cells_differing(*before, name_row, name_column, "ab"_cp437, 7, 4), "");

    const Shows question = text_at(22, 0, "¿Quieres terminar el programa?"_cp437, 7, 0);
    ASSERT_EQ(shell("python3 close.py " + window_), 0);
    auto asked = picture_when({question, text_at(23, 0, "ENTER, s: Sí.  ESC, n: No"_cp437, 2, 0)});
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(cells_differing(*asked, 22, 0, "¿Quieres terminar el programa?"_cp437, 7, 0), "");
    EXPECT_EQ(cells_differing(*asked, 23, 0, "ENTER, s: Sí.  ESC, n: No"_cp437, 2, 0), "");
    // A second close while the question is up asks nothing more.
    ASSERT_EQ(shell("python3 close.py " + window_), 0);
    xdotool("key n");
    const auto after = picture_when({same_as(*before)});
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(first_difference(*after, *before), "");

    // The field goes on where it was: d goes in before the c, and the
    // cursor stays on the c.
    xdotool("key d");
    auto typed = picture_when({text_at(name_row, name_column, "abd"_cp437, 7, 4),
                               text_at(name_row, name_column + 3, "c"_cp437, 4, 7)});
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(cells_differing(*typed, name_row, name_column, "abd"_cp437, 7, 4), "");
    EXPECT_EQ(cells_differing(*typed, name_row, name_column + 3, "c"_cp437, 4, 7), "");
    EXPECT_FALSE(exit_status(0ms));

    // Accepted, the name is saved (the editor is back in the file menu);
    // then the close, answered yes, ends the run.
    xdotool("key Return");
    ASSERT_EQ(shell("python3 close.py " + window_), 0);
    asked = picture_when({question});
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(cells_differing(*asked, 22, 0, "¿Quieres terminar el programa?"_cp437, 7, 0), "");
    xdotool("key s");
    EXPECT_EQ(exit_status(), 0) << read_file(directory_ / "err.txt");
    EXPECT_EQ(fs::file_size(directory_ / "abdc.qls"), 2306u);
    for (const auto& entry : fs::directory_iterator(directory_))
        EXPECT_NE(entry.path().filename().string()[0], '.') << "left behind: " << entry.path();
}

// Tones: with sound on, every rejected key at the quit question sounds
// 0.1 s and the editor waits for it, asleep; with an audio device (SDL's
// dummy one) and without any, alike.
TEST_F(RealWindow, RejectionTonesAreWaitedForAsleepWithOrWithoutAnAudioDevice) {
    write("Mbta.cnf", "Sonido S\n");
    for (const char* audio : {"SDL_AUDIODRIVER=dummy", "SDL_AUDIODRIVER=none_such"}) {
        SCOPED_TRACE(audio);
        fs::remove(directory_ / "status.txt");
        window_.clear();
        start("--scale 1", audio);
        xdotool("key Escape");
        ASSERT_NE(picture_when({text_at(22, 0, "¿Quieres terminar el programa?"_cp437, 7, 0)}),
                  nullptr);
        const long before = cpu_ticks();
        const auto started = std::chrono::steady_clock::now();
        // Ten rejected keys, then yes: the yes is read only after ten tones.
        ASSERT_EQ(shell("xdotool key --delay 5 x x x x x x x x x x s"), 0);
        std::this_thread::sleep_for(500ms);
        const long used = cpu_ticks() - before;
        EXPECT_FALSE(exit_status(0ms)) << "the tones were not waited for";
        const auto status = exit_status();
        const auto elapsed = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(status, 0) << read_file(directory_ / "err.txt");
        EXPECT_GE(elapsed, 950ms);
        EXPECT_LT(elapsed, 5s);
        std::cout << "[ tone CPU ] " << audio << ": " << used << " ticks in 0.5 s\n";
        EXPECT_LE(used, 10) << "the wait for the tones spins";
    }
}

// The window draws only what changed since it last showed the surface: after
// every key, at scale 1 and 3, it shows exactly what the headless host shows
// after the same keys, with no cell left over from before; through memory
// shared with the X server, and through the connection where the server
// shares none.
struct WindowCase {
    int scale;
    bool shared_memory;
};

std::ostream& operator<<(std::ostream& out, const WindowCase& c) {
    return out << "scale " << c.scale
               << (c.shared_memory ? ", shared memory" : ", no shared memory");
}

class RealWindowAtScale : public RealWindow, public ::testing::WithParamInterface<WindowCase> {
protected:
    std::string screen_geometry() const override { return "2048x1536x24"; }
    std::string server_options() const override {
        return GetParam().shared_memory ? "" : "-extension MIT-SHM";
    }
};

TEST_P(RealWindowAtScale, ShowsAfterEveryKeyWhatTheHeadlessHostShows) {
    const int scale = GetParam().scale;
    struct Step {
        const char* script;   // the key in a key script
        const char* xdotool;  // the same key for xdotool
    };
    // Along the main bar, into the edit menu and its number field, into the
    // bitmap editor (a pixel, a move, the whole glyph inverted), undone, out.
    const Step steps[] = {{"<Right>", "Right"}, {"<Enter>", "Return"}, {"c", "c"},
                          {"<Up>", "Up"},       {"<Enter>", "Return"}, {"<Space>", "space"},
                          {"<Right>", "Right"}, {"<F3>", "F3"},        {"<Esc>", "Escape"},
                          {"<Esc>", "Escape"}};
    std::string script;
    for (std::size_t i = 0; i < std::size(steps); ++i)
        script += std::string(steps[i].script) + "<shot:step" + std::to_string(i) + ".png>";
    write("keys.txt", script);
    shell("ASAN_OPTIONS=detect_leaks=0 timeout 20 '" + binary_.string() +
          "' --headless --keys keys.txt </dev/null >/dev/null 2>&1");

    start("--scale " + std::to_string(scale));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].script);
        xdotool(std::string("key ") + steps[i].xdotool);
        const auto expected =
            platform::read_png((directory_ / ("step" + std::to_string(i) + ".png")).string());
        ASSERT_NE(expected, nullptr);
        const auto shown = picture_when({same_as(*expected)}, scale);
        ASSERT_NE(shown, nullptr) << "colours outside the palette, or a scaled pixel not whole";
        EXPECT_EQ(first_difference(*shown, *expected), "");
    }
    // The window holds the picture and nothing beside it.
    const auto image = capture();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 640 * scale);
}

INSTANTIATE_TEST_SUITE_P(Scales, RealWindowAtScale,
                         ::testing::Values(WindowCase{1, true}, WindowCase{3, true},
                                           WindowCase{1, false}),
                         [](const ::testing::TestParamInfo<WindowCase>& param_info) {
                             const WindowCase& c = param_info.param;
                             return "Scale" + std::to_string(c.scale) +
                                    (c.shared_memory ? "Shared" : "Unshared");
                         });

// The mouse in the real window at scale 2, driven by xdotool, against the
// headless host with the same actions as script tokens: the bar, the file
// menu, the chooser's wheel, marker row and a name, the edit bar, the number
// field's wheel, and strokes in the bitmap editor. xdotool's drag is one
// jump from press to release; the editor fills in the cells between.
TEST_F(RealWindow, TheMouseAtScaleTwoDoesWhatTheScriptTokensDoHeadless) {
    std::string font(2306, '\0');
    font[1] = '\xFF';
    for (int n = 1; n <= 12; ++n) {
        font[2] = static_cast<char>(n);
        write(("F" + std::to_string(100 + n) + ".qls").c_str(), font);
    }
    // Screen pixels: the middle of page cell (row, col), and of a cell of
    // the bitmap editor's zoomed glyph.
    const auto cell = [](int row, int col) { return std::pair{col * 8 + 4, (row + 3) * 16 + 8}; };
    const auto glyph_cell = [](int row, int col) {
        return std::pair{8 + 30 * col + 15, 144 + 240 * row / 9 + 13};
    };
    struct Action {
        std::string script;
        std::string xdotool;
    };
    const auto click = [&](std::pair<int, int> at) {
        return Action{"<click:" + std::to_string(at.first) + "," + std::to_string(at.second) + ">",
                      "mousemove --window " + window_ + " " + std::to_string(2 * at.first + 1) +
                          " " + std::to_string(2 * at.second + 1) + " click 1"};
    };
    const auto drag = [&](std::pair<int, int> from, std::pair<int, int> to) {
        return Action{"<drag:" + std::to_string(from.first) + "," + std::to_string(from.second) +
                          "," + std::to_string(to.first) + "," + std::to_string(to.second) + ">",
                      "mousemove --window " + window_ + " " + std::to_string(2 * from.first + 1) +
                          " " + std::to_string(2 * from.second + 1) + " mousedown 1 mousemove " +
                          "--window " + window_ + " " + std::to_string(2 * to.first + 1) + " " +
                          std::to_string(2 * to.second + 1) + " mouseup 1"};
    };
    const auto wheel = [&](int notches) {
        return Action{"<wheel:" + std::to_string(notches) + ">",
                      "click --repeat " + std::to_string(std::abs(notches)) + " --delay 20 " +
                          (notches > 0 ? "4" : "5")};
    };
    const auto key = [](const char* script, const char* xdotool_key) {
        return Action{script, std::string("key ") + xdotool_key};
    };
    start("--scale 2");  // the window first: its id goes into the actions
    const std::vector<Action> actions = {
        click(cell(2, 36)),  // Fichero
        click(cell(5, 24)),  // Leer
        wheel(-2),
        click(cell(20, 40)),  // the down markers
        click(cell(16, 36)),  // the fifth name
        key("<Space>", "space"),
        key("<Esc>", "Escape"),
        click(cell(2, 52)),  // Edición
        click(cell(1, 4)),   // Carácter
        wheel(65),
        key("<Enter>", "Return"),
        drag(glyph_cell(0, 1), glyph_cell(8, 1)),
        drag(glyph_cell(0, 2), glyph_cell(6, 7)),
        click(glyph_cell(8, 0)),
        click(cell(0, 10)),  // the title line: nothing
    };
    std::string script;
    for (const Action& action : actions) script += action.script;
    const auto expected = headless_screen(script);
    ASSERT_NE(expected, nullptr);
    for (const Action& action : actions) xdotool(action.xdotool);
    const auto shown = picture_when({same_as(*expected)}, 2);
    ASSERT_NE(shown, nullptr) << "colours outside the palette, or a scaled pixel not whole";
    const auto image = capture();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 1280);
    EXPECT_EQ(first_difference(*shown, *expected), "");
}

}  // namespace

namespace {

// The close request on the headless host, where a key script can deliver
// it (<0xFFFF>) at any wait of the editor.
class CloseRequest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* binary = std::getenv("MARBETA_BINARY");
        ASSERT_NE(binary, nullptr) << "MARBETA_BINARY is not set";
        binary_ = binary;
    }

    // Runs the script headless in the test's directory; returns the exit status.
    int run(const std::string& key_script) const {
        write_file(directory_ / "keys.txt", key_script);
        const std::string command = "cd '" + directory_.path().string() + "' && timeout 20 '" +
                                    binary_.string() +
                                    "' --headless --keys keys.txt --screenshot end.png "
                                    "</dev/null >out.txt 2>err.txt; echo $? >status.txt";
        if (std::system(command.c_str()) != 0) return -1;
        return std::stoi(read_file(directory_ / "status.txt"));
    }

    std::unique_ptr<platform::Surface> shot(const char* name) const {
        return platform::read_png((directory_ / name).string());
    }

    fs::path binary_;
    testing_support::TemporaryDirectory directory_{"close"};
};

struct Wait {
    const char* where;
    const char* keys;  // from the start to the wait
};

TEST_F(CloseRequest, AtEveryWaitAsksAndNoBringsBackExactlyWhatWasShown) {
    // A font file of the wrong size, so that reading it ends in an error.
    write_file(directory_ / "roto.qls", "abc");
    const Wait waits[] = {
        {"main menu bar", ""},
        {"vertical menu", "<Enter>"},
        {"text field (polling)", "<Enter>gnab<Left>"},
        {"number field", "ec<Up><Up>"},
        {"bitmap editor", "ec<Up><Enter><Space><Right>"},
        {"notice", "ef"},
        {"error", "<Enter>l<Enter>"},
    };
    for (const Wait& wait : waits) {
        SCOPED_TRACE(wait.where);
        // A second request while the question is up is ignored, as is a
        // key the question does not take; then no.
        EXPECT_EQ(run(std::string(wait.keys) +
                      "<shot:before.png><0xFFFF><shot:asked.png><0xFFFF>xn<shot:after.png>"),
                  3)
            << read_file(directory_ / "err.txt");
        const auto before = shot("before.png"), asked = shot("asked.png"),
                   after = shot("after.png");
        ASSERT_TRUE(before && asked && after);
        EXPECT_EQ(cells_differing(*asked, 22, 0, "¿Quieres terminar el programa?"_cp437, 7, 0), "");
        EXPECT_EQ(cells_differing(*asked, 23, 0, "ENTER, s: Sí.  ESC, n: No"_cp437, 2, 0), "");
        EXPECT_EQ(first_difference(*after, *before), "");
    }
}

TEST_F(CloseRequest, NoLetsTheInterruptedFieldGoOnAndYesEndsWithStatusZero) {
    // The name field gets "ab", the question (declined), then "c" and Enter:
    // the font is saved as abc.qls; then the close is answered yes in the menu.
    EXPECT_EQ(run("<Enter>gnab<0xFFFF>nc<Enter><0xFFFF>s"), 0) << read_file(directory_ / "err.txt");
    EXPECT_EQ(fs::file_size(directory_ / "abc.qls"), 2306u);
    for (const auto& entry : fs::directory_iterator(directory_))
        EXPECT_NE(entry.path().filename().string()[0], '.') << "left behind: " << entry.path();
    // Yes ends as the main menu's quit: the screen shows the question answered.
    const auto end = shot("end.png");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(cells_differing(*end, 22, 0, std::string(30, ' '), 0, 0), "");
    // Esc or n is no, Enter or S is yes, as at the main menu's question.
    EXPECT_EQ(run("<0xFFFF><Esc><0xFFFF>S"), 0);
    EXPECT_EQ(run("<0xFFFF><Enter>"), 0);
}

}  // namespace
