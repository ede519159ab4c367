#include "testing/x_server.h"

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "testing/temporary_directory.h"

namespace testing_support {

bool XServer::available() {
    return std::system("command -v Xvfb >/dev/null 2>&1") == 0;
}

XServer::XServer(const std::filesystem::path& directory, const std::string& geometry,
                 const std::string& options)
    : directory_(directory) {
    // Xvfb writes the display it chose to descriptor 3 once it accepts
    // clients. Without -noreset it starts afresh whenever its last client
    // leaves, and a program connecting just then (a test's window while
    // xdotool looks for it) loses its connection. (Braced, so that $! is
    // the server's own process.)
    const std::string start = "cd '" + directory_.string() + "' && { Xvfb -displayfd 3 -screen 0 " +
                              geometry + " " + options +
                              " -nolisten tcp -noreset 3>xvfb-display.txt >xvfb.log 2>&1 & "
                              "echo $! >xvfb.pid; }";
    if (std::system(start.c_str()) != 0) return;
    // A loaded machine (every test running at once, under the sanitizers)
    // can take seconds to start it.
    using namespace std::chrono_literals;
    for (auto waited = 0ms; waited < 30s && display_.empty(); waited += 50ms) {
        std::this_thread::sleep_for(50ms);
        const std::string number = read_file(directory_ / "xvfb-display.txt");
        if (!number.empty() && number.back() == '\n')
            display_ = ":" + number.substr(0, number.size() - 1);
    }
}

XServer::~XServer() {
    if (!std::filesystem::exists(directory_ / "xvfb.pid")) return;
    const std::string stop = "kill $(cat '" + (directory_ / "xvfb.pid").string() + "') 2>/dev/null";
    if (std::system(stop.c_str()) != 0) return;  // it had ended already
}

std::string XServer::log() const {
    return read_file(directory_ / "xvfb.log");
}

DisplayVariable::DisplayVariable(const std::string& display) {
    if (const char* previous = std::getenv("DISPLAY")) previous_ = previous;
    setenv("DISPLAY", display.c_str(), 1);
}

DisplayVariable::~DisplayVariable() {
    if (previous_)
        setenv("DISPLAY", previous_->c_str(), 1);
    else
        unsetenv("DISPLAY");
}

}  // namespace testing_support
