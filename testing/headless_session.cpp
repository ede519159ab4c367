// A headless run of the real code for one test: the host, the display and
// a sound log in a temporary directory of its own.
#include <filesystem>
#include <fstream>
#include <random>

#include "console/display.h"
#include "console/keyboard.h"
#include "platform/host.h"
#include "testing/screen_reader.h"

namespace testing_support {

namespace {

std::filesystem::path make_temporary_directory() {
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto candidate = base / ("marbeta-session-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) return candidate;
    }
}

}  // namespace

HeadlessSession::HeadlessSession(const std::string& key_script, bool sound_on) {
    const auto directory = make_temporary_directory();
    sound_log_path_ = (directory / "tones.log").string();
    platform::HostOptions options;
    options.kind = platform::HostOptions::Kind::headless;
    options.key_script_text = key_script;
    options.script_end_hook = [] { throw ScriptEnded(); };
    options.sound_log_path = sound_log_path_;
    std::string error;
    if (!platform::start_host(options, error)) {
        std::filesystem::remove_all(directory);
        throw std::runtime_error("the headless host did not start: " + error);
    }
    console::sound_enabled = sound_on ? 1 : 0;
    console::last_key = 0;
    console::display_start(1);
}

HeadlessSession::~HeadlessSession() {
    console::display_stop();
    platform::stop_host();
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(sound_log_path_).parent_path(), ignored);
    console::sound_enabled = 0;
    console::last_key = 0;
}

std::vector<std::string> HeadlessSession::tones() const {
    std::vector<std::string> lines;
    std::ifstream log(sound_log_path_);
    for (std::string line; std::getline(log, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace testing_support
