// Support for the font-file tests: a temporary directory made the current
// one for the test, real files in it, and the headless screen's message
// line read at the moment the code waits for a key the script does not hold.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "testing/screen_reader.h"

namespace file_test_support {

namespace fs = std::filesystem;

inline std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_all(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The names in a directory, sorted: a leftover temporary file shows here.
inline std::vector<std::string> entries(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh temporary directory, current while the object lives.
class CurrentTemporaryDirectory {
public:
    CurrentTemporaryDirectory() : previous_(fs::current_path()) {
        std::random_device random;
        path_ = fs::temp_directory_path() / ("marbeta-fontfiles-" + std::to_string(random()));
        fs::create_directory(path_);
        fs::current_path(path_);
    }
    ~CurrentTemporaryDirectory() {
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path previous_;
    fs::path path_;
};

// What a run left on the screen: whether the key script ran out (the code
// was waiting for another key) and the message line's text row then.
struct Outcome {
    bool waiting = false;
    std::string message;
};

// Runs `action` on a headless screen with the key script.
template <typename Action>
Outcome run_with_keys(const std::string& key_script, Action action) {
    testing_support::HeadlessSession session(key_script);
    Outcome outcome;
    try {
        action();
    } catch (const testing_support::ScriptEnded&) {
        outcome.waiting = true;
    }
    outcome.message = testing_support::read_row_utf8(22);
    return outcome;
}

}  // namespace file_test_support
