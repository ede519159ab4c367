// X errors while the window is up: a message sent to a window that has gone
// (what SDL's wake-up message meets when the window closes under load) is
// dropped; every other error still reaches the handler installed before,
// through SDL's own handler; and closing puts that handler back, so that a
// window opened again chains the same way. Each test has an X server of its
// own; the errors are made on a connection of the test's own.
#include "window/x_error_filter.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "testing/temporary_directory.h"
#include "testing/x_server.h"
#include "window/window_host.h"

// Last: Xlib's macros (None, Bool, Status) would reach into the headers above.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform {
namespace {

struct SeenError {
    int error_code;
    int request_code;
};
std::vector<SeenError> seen;  // what reached the handler installed before

int record_error(Display*, XErrorEvent* error) {
    seen.push_back({error->error_code, error->request_code});
    return 0;
}

class XErrors : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing_support::XServer::available()) GTEST_SKIP() << "no Xvfb";
        ASSERT_FALSE(server_.display().empty()) << server_.log();
        display_variable_.emplace(server_.display());
        display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr);
        // A window id that no longer names a window.
        gone_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        XDestroyWindow(display_, gone_);
        XSync(display_, False);
        previous_handler_ = XSetErrorHandler(record_error);
        seen.clear();
    }
    void TearDown() override {
        if (display_ != nullptr) {
            XSetErrorHandler(previous_handler_);
            XCloseDisplay(display_);
        }
        display_variable_.reset();
    }

    // Sends a client message to the window that is gone, and maps it: two
    // BadWindow errors, of X_SendEvent and of X_MapWindow. Returns the
    // requests whose errors reached the handler installed before.
    std::vector<int> provoke_errors() const {
        seen.clear();
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = gone_;
        event.xclient.format = 8;
        XSendEvent(display_, gone_, False, NoEventMask, &event);
        XMapWindow(display_, gone_);
        XSync(display_, False);
        std::vector<int> requests;
        for (const SeenError& error : seen) {
            EXPECT_EQ(error.error_code, BadWindow);
            requests.push_back(error.request_code);
        }
        return requests;
    }

    testing_support::TemporaryDirectory directory_{"xerrors"};
    testing_support::XServer server_{directory_};
    std::optional<testing_support::DisplayVariable> display_variable_;
    Display* display_ = nullptr;
    Window gone_ = 0;
    XErrorHandler previous_handler_ = nullptr;
};

TEST_F(XErrors, OnlyMessagesToVanishedWindowsAreDroppedAndOnlyWhileTheFilterRuns) {
    EXPECT_EQ(provoke_errors(), (std::vector<int>{X_SendEvent, X_MapWindow}));
    start_x_error_filter();
    EXPECT_EQ(provoke_errors(), std::vector<int>{X_MapWindow});
    stop_x_error_filter();
    EXPECT_EQ(provoke_errors(), (std::vector<int>{X_SendEvent, X_MapWindow}));
    EXPECT_EQ(XSetErrorHandler(record_error), record_error) << "the handler before is back";
}

TEST_F(XErrors, AnOpenWindowFiltersThroughSdlsHandlerAndClosingRestoresTheHandlerBefore) {
    HostOptions options;
    options.scale = 1;
    // Open, closed and opened again: the second time SDL's handler must
    // chain to the filter as the first time, not to itself.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        WindowHost host(options);
        if (!host.screen().open()) GTEST_SKIP() << "no window opens";
        EXPECT_EQ(provoke_errors(), std::vector<int>{X_MapWindow});
        host.screen().close();
        EXPECT_EQ(provoke_errors(), (std::vector<int>{X_SendEvent, X_MapWindow}));
        EXPECT_EQ(XSetErrorHandler(record_error), record_error) << "the handler before is back";
    }
}

}  // namespace
}  // namespace platform
