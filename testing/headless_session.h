// Support for the tests, the fuzz targets and the benchmarks: the real code
// run on the headless host, its keys from a key script whose end stops the
// run where the code waits for another key.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class TemporaryDirectory;

// Thrown by the headless host when the key script of a session has run out
// and the code waits for another key.
struct ScriptEnded : std::runtime_error {
    ScriptEnded() : std::runtime_error("the key script ran out") {}
};

// Runs `action` until it returns, or until the key script runs out while it
// waits for a key (the screen then shows it mid-way): true when it returned.
bool runs_to_its_end(const std::function<void()>& action);

// The same for an action with a result: nullopt when the keys ran out.
template <typename Action>
auto result_unless_keys_ran_out(Action action) -> std::optional<decltype(action())> {
    try {
        return action();
    } catch (const ScriptEnded&) {
        return std::nullopt;
    }
}

// A headless host with the graphics display started (display_start(1)), keys
// from the given key script text (the key-script syntax of the command line),
// sound on or off as asked, and a sound log. Ends the display and the host
// when destroyed. One session at a time.
class HeadlessSession {
public:
    explicit HeadlessSession(const std::string& key_script = "", bool sound_on = false);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // The tones played so far, one "FREQUENCY Hz MILLISECONDS ms" line each.
    std::vector<std::string> tones() const;
    // How many of them were the rejection tone (50 Hz for 0.1 s).
    int rejection_tones() const;

private:
    std::unique_ptr<TemporaryDirectory> directory_;  // holds the sound log
    std::string sound_log_path_;
};

// `keys` written `count` times, as a key script.
std::string repeated(std::string_view keys, std::size_t count);

}  // namespace testing_support
