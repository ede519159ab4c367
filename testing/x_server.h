// Test support: an X server of a test's own (Xvfb), so that the windows of
// tests running side by side never meet, and keys typed into one test's
// window never reach another's.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace testing_support {

class XServer {
public:
    // Whether Xvfb is installed.
    static bool available();

    // Starts Xvfb on a display it picks itself, with one screen of the
    // geometry ("WIDTHxHEIGHTxDEPTH") and the further options (Xvfb's own
    // words, such as "-extension MIT-SHM" for a server that shares no memory);
    // its files (the log, its process id) go into the directory. display()
    // is empty when it did not start.
    explicit XServer(const std::filesystem::path& directory,
                     const std::string& geometry = "1280x1024x24",
                     const std::string& options = "");
    ~XServer();  // stops the server
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // As DISPLAY names it (":N").
    const std::string& display() const { return display_; }
    // The server's own messages, to tell why it did not start.
    std::string log() const;

private:
    std::filesystem::path directory_;
    std::string display_;
};

// DISPLAY names the given display while the object lives, for code in the
// test's own process (SDL, Xlib) that opens "the" display.
class DisplayVariable {
public:
    explicit DisplayVariable(const std::string& display);
    ~DisplayVariable();
    DisplayVariable(const DisplayVariable&) = delete;
    DisplayVariable& operator=(const DisplayVariable&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace testing_support
