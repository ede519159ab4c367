// Test support: runs the real code on the headless host and reads the
// surface's pixels back into character cells, so screen tests check what a
// user would see rather than what the code asked to draw.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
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

private:
    std::unique_ptr<TemporaryDirectory> directory_;  // holds the sound log
    std::string sound_log_path_;
};

// One character cell as the pixels show it.
struct Cell {
    std::uint8_t ch = 0;  // the code page 437 glyph that matches (a blank for a plain cell)
    std::uint8_t foreground = 0;
    std::uint8_t background = 0;
    bool underline = false;  // pixel row 14 solid in the foreground over the glyph
    bool matched = true;     // false when no glyph matches the pixels
    bool operator==(const Cell&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Cell& cell);

// The cell at a page position (page row 0-24 is cell row 3-27).
Cell read_cell(int page_row, int column);
// The characters of `length` cells from a page position, as code page 437;
// a cell that no glyph matches reads as byte 0 (as U+FFFD in the UTF-8 forms).
std::string read_text(int page_row, int column, int length);
// The same as UTF-8, for readable assertions.
std::string read_text_utf8(int page_row, int column, int length);
// A whole page row as UTF-8 with trailing blanks removed.
std::string read_row_utf8(int page_row);

}  // namespace testing_support
