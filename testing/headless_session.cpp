// A headless run of the real code for one test, fuzz input or benchmark:
// the host, the display and a sound log in a temporary directory of its own.
#include "testing/headless_session.h"

#include <sstream>

#include "console/display.h"
#include "console/keyboard.h"
#include "platform/host_factory.h"
#include "testing/temporary_directory.h"

namespace testing_support {

// directory_ is declared before sound_log_path_, so it exists when the path is built from it, and
// it is removed only after the destructor's body has stopped the host.
HeadlessSession::HeadlessSession(const std::string& key_script, bool sound_on)
    : directory_(std::make_unique<TemporaryDirectory>("session")),
      sound_log_path_((*directory_ / "tones.log").string()) {
    platform::HostOptions options;
    options.kind = platform::HostOptions::Kind::headless;
    options.key_script_text = key_script;
    // The exception unwinds from the wait for a key, through the code under test, to
    // runs_to_its_end() or its template twin.
    options.script_end_hook = [] { throw ScriptEnded(); };
    options.sound_log_path = sound_log_path_;
    if (const auto started = platform::start_host(options); !started)
        throw std::runtime_error("the headless host did not start: " + started.error().message);
    // These are globals shared by all sessions, so each start sets them afresh.
    console::sound_enabled = sound_on ? 1 : 0;
    console::last_key = 0;
    console::display_start(1);
}

// Stops in the reverse order of the start, the display while its host still runs.
HeadlessSession::~HeadlessSession() {
    console::display_stop();
    platform::stop_host();
    console::sound_enabled = 0;
    console::last_key = 0;
}

std::vector<std::string> HeadlessSession::tones() const {
    std::vector<std::string> lines;
    std::istringstream log(platform::logged_tones());
    for (std::string line; std::getline(log, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// Compares whole lines, so "50 Hz 1000 ms" does not count.
int HeadlessSession::rejection_tones() const {
    int count = 0;
    for (const std::string& tone : tones()) count += tone == "50 Hz 100 ms";
    return count;
}

// Only ScriptEnded becomes false; another exception passes through to the caller.
bool runs_to_its_end(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const ScriptEnded&) {
        return false;
    }
}

// "ab" three times gives "ababab"; a count of 0 gives an empty script.
std::string repeated(std::string_view keys, std::size_t count) {
    std::string script;
    script.reserve(keys.size() * count);
    for (std::size_t i = 0; i < count; ++i) script += keys;
    return script;
}

}  // namespace testing_support
