// What the window asks the X server to tell it. A key costs two wakeups, its
// press and its release; the server's notice of a property change on the
// window (SDL sets one on every key press) would be a third, so the window
// must not ask for it, while it still asks for everything it answers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "testing/temporary_directory.h"
#include "testing/x_server.h"
#include "window/window_host.h"

// Last: Xlib's macros (None, Bool, Status) would reach into the headers above.
#include <X11/Xlib.h>

namespace platform {
namespace {

// The top-level window of that name on the display, 0 if none.
Window window_named(Display* display, const char* name) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* title = nullptr;
        if (XFetchName(display, children[i], &title) != 0 && title != nullptr) {
            if (std::string(title) == name) found = children[i];
            XFree(title);
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

TEST(WindowEvents, TheWindowAsksForWhatItAnswersButNotForItsOwnPropertyChanges) {
    if (!testing_support::XServer::available()) GTEST_SKIP() << "no Xvfb";
    testing_support::TemporaryDirectory directory{"window-events"};
    testing_support::XServer server(directory.path());
    ASSERT_FALSE(server.display().empty()) << server.log();
    const testing_support::DisplayVariable display(server.display());
    HostOptions options;
    options.scale = 1;
    WindowHost host(options);
    if (!host.screen().open()) GTEST_SKIP() << "no window opens";

    Display* observer = XOpenDisplay(server.display().c_str());
    ASSERT_NE(observer, nullptr);
    const Window window = window_named(observer, "Marbeta");
    // Every client's selection on the window: the editor's is the only one.
    const auto asked = [&]() -> long {
        XWindowAttributes attributes{};
        if (window == 0 || XGetWindowAttributes(observer, window, &attributes) == 0) return -1;
        return attributes.all_event_masks;
    };
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const long mask = asked();
        ASSERT_NE(mask, -1) << "the window is not found";
        EXPECT_EQ(mask & PropertyChangeMask, 0);
        for (const long wanted : {KeyPressMask, KeyReleaseMask, ExposureMask,
                                  StructureNotifyMask, FocusChangeMask, ButtonPressMask,
                                  PointerMotionMask})
            EXPECT_NE(mask & wanted, 0) << "event mask " << wanted;
    };
    check("opened");
    // Alt+Enter takes the window to full screen and back; a click after it
    // ends the wait.
    for (int i = 0; i < 2; ++i) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.state = SDL_PRESSED;
        key.key.keysym.sym = SDLK_RETURN;
        key.key.keysym.scancode = SDL_SCANCODE_RETURN;
        key.key.keysym.mod = KMOD_LALT;
        ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
    }
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.state = SDL_PRESSED;
    ASSERT_EQ(SDL_PushEvent(&click), 1) << SDL_GetError();
    host.keyboard().wait_input();
    check("in full screen and back");
    XCloseDisplay(observer);
}

}  // namespace
}  // namespace platform
