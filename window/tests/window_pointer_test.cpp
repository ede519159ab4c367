// The window's mouse and drops, as SDL hands them over: events pushed onto
// SDL's queue reach the window host, which turns them into pointer actions
// in pixels of the 640 x 480 picture. Each test has an X server of its own
// (Xvfb), so that its window, named like the editor's, never meets the
// windows of tests running side by side; without Xvfb they are skipped.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "testing/temporary_directory.h"
#include "window/window_host.h"

// SDL's video start-up keeps a D-Bus connection's buffer to the end of the
// process: the system library's, not the editor's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace platform {
namespace {

using Kind = PointerAction::Kind;

class WindowPointer : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
        const std::string start = "cd '" + directory_.path().string() +
                                  "' && { Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp "
                                  "3>display.txt >xvfb.log 2>&1 & echo $! >xvfb.pid; }";
        ASSERT_EQ(std::system(start.c_str()), 0);
        std::string display;
        for (int i = 0; i < 100 && display.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const std::string number = testing_support::read_file(directory_ / "display.txt");
            if (!number.empty() && number.back() == '\n')
                display = ":" + number.substr(0, number.size() - 1);
        }
        ASSERT_FALSE(display.empty()) << testing_support::read_file(directory_ / "xvfb.log");
        if (const char* previous = std::getenv("DISPLAY")) previous_display_ = previous;
        setenv("DISPLAY", display.c_str(), 1);
        HostOptions options;
        options.scale = 2;
        host_ = std::make_unique<WindowHost>(options);
        if (!host_->screen().open()) GTEST_SKIP() << "no window opens";
    }
    void TearDown() override {
        host_.reset();
        if (previous_display_)
            setenv("DISPLAY", previous_display_->c_str(), 1);
        else
            unsetenv("DISPLAY");
        const std::string stop =
            "cd '" + directory_.path().string() + "' && kill $(cat xvfb.pid) 2>/dev/null";
        if (std::filesystem::exists(directory_ / "xvfb.pid")) std::system(stop.c_str());
    }

    void push_button(Uint32 type, Uint8 button, int x, int y) const {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void push_motion(Uint32 state, int x, int y) const {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.state = state;
        event.motion.x = x;
        event.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void push_wheel(int y, Uint32 direction) const {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = y;
        event.wheel.direction = direction;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void push_drop(Uint32 type, const char* text) const {
        SDL_Event event{};
        event.type = type;
        // The receiver of a drop frees its text, as SDL's own drops require.
        event.drop.file = text != nullptr ? SDL_strdup(text) : nullptr;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    std::vector<InputEvent> take(std::size_t count) const {
        std::vector<InputEvent> events;
        while (events.size() < count) events.push_back(host_->keyboard().wait_input());
        return events;
    }

    testing_support::TemporaryDirectory directory_{"window-pointer"};
    std::optional<std::string> previous_display_;
    std::unique_ptr<WindowHost> host_;
};

InputEvent pointer(Kind kind, int x, int y) {
    return InputEvent{0, PointerAction{kind, x, y, 0, {}}};
}

TEST_F(WindowPointer, PositionsAreTakenThroughTheScaleToPicturePixels) {
    // At scale 2 the picture fills the 1280 x 960 window from its corner.
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);  // only the left button counts
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 201, 101);
    push_motion(0, 300, 300);  // no button held: no drag
    push_motion(SDL_BUTTON_LMASK, 1279, 959);
    push_motion(SDL_BUTTON_LMASK, 5000, -40);  // dragged out of the window: its nearest pixel
    push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, -3, 2000);
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, -1, 50);  // left of the picture: on nothing
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0);
    const std::vector<InputEvent> expected = {
        pointer(Kind::press, 100, 50), pointer(Kind::motion, 639, 479),
        pointer(Kind::motion, 639, 0), pointer(Kind::release, 0, 479),
        pointer(Kind::press, 0, 0),
    };
    EXPECT_EQ(take(expected.size()), expected);
}

TEST_F(WindowPointer, PositionsOnTheBlackBarsOfALargerWindowAreOnNothing) {
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 16 && window == nullptr; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    // 1400 x 1000 holds the picture at scale 2 with bars of 60 pixels left
    // and right and 20 above and below.
    SDL_SetWindowSize(window, 1400, 1000);
    int width = 0;
    int height = 0;
    for (int i = 0; i < 50 && width != 1400; ++i) {
        SDL_PumpEvents();
        SDL_GetWindowSize(window, &width, &height);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(width, 1400);
    ASSERT_EQ(height, 1000);
    // The window takes in the new size at its next wait; a close request
    // (a key) ends that wait.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    ASSERT_EQ(take(1).front().key, key_close_request);
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 59, 500);    // the left bar
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 700, 19);    // the top bar
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1340, 500);  // the right bar
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 60, 20);
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1339, 979);
    const std::vector<InputEvent> expected = {pointer(Kind::press, 0, 0),
                                              pointer(Kind::press, 639, 479)};
    EXPECT_EQ(take(expected.size()), expected);
}

TEST_F(WindowPointer, TheWheelCountsNotchesUpAndFollowsAFlippedDirection) {
    push_wheel(0, SDL_MOUSEWHEEL_NORMAL);  // a sideways scroll is nothing
    push_wheel(2, SDL_MOUSEWHEEL_NORMAL);
    push_wheel(-1, SDL_MOUSEWHEEL_NORMAL);
    push_wheel(3, SDL_MOUSEWHEEL_FLIPPED);
    const std::vector<InputEvent> expected = {
        InputEvent{0, PointerAction{Kind::wheel, 0, 0, 2, {}}},
        InputEvent{0, PointerAction{Kind::wheel, 0, 0, -1, {}}},
        InputEvent{0, PointerAction{Kind::wheel, 0, 0, -3, {}}},
    };
    EXPECT_EQ(take(expected.size()), expected);
}

TEST_F(WindowPointer, ADroppedFileArrivesWithItsPathAmongTheKeys) {
    push_drop(SDL_DROPBEGIN, nullptr);
    push_drop(SDL_DROPTEXT, "some text");  // not a file
    push_drop(SDL_DROPFILE, "/home/ana/Fuentes QL/Ñandú.qls");
    push_drop(SDL_DROPCOMPLETE, nullptr);
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 2);
    const std::vector<InputEvent> expected = {
        InputEvent{0, PointerAction{Kind::drop, 0, 0, 0, "/home/ana/Fuentes QL/Ñandú.qls"}},
        pointer(Kind::press, 1, 1),
    };
    EXPECT_EQ(take(expected.size()), expected);
}

// Undo and redo: Ctrl with Z and Y, from either Ctrl key, arrive as the
// control codes 26 and 25, and the text SDL sends after them is dropped.
TEST_F(WindowPointer, CtrlZAndCtrlYArriveAsTheirControlCodes) {
    const auto push_key = [](SDL_Keycode sym, SDL_Scancode code, Uint16 mod, const char* text) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.state = SDL_PRESSED;
        key.key.keysym.sym = sym;
        key.key.keysym.scancode = code;
        key.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        SDL_strlcpy(typed.text.text, text, sizeof typed.text.text);
        ASSERT_EQ(SDL_PushEvent(&typed), 1) << SDL_GetError();
    };
    push_key(SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL, "z");
    push_key(SDLK_y, SDL_SCANCODE_Y, KMOD_RCTRL, "y");
    push_key(SDLK_z, SDL_SCANCODE_Z, KMOD_NONE, "z");
    const std::vector<InputEvent> events = take(3);
    EXPECT_EQ(events[0].key, 26);
    EXPECT_EQ(events[1].key, 25);
    EXPECT_EQ(events[2].key, 'z');
}

}  // namespace
}  // namespace platform
