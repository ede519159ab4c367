// Support for the font-file tests: real files in a temporary directory made
// the current one for the test, and the headless screen's message
// line read at the moment the code waits for a key the script does not hold.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fileaccess/file_access.h"
#include "testing/screen_reader.h"
#include "testing/temporary_directory.h"

namespace file_test_support {

namespace fs = std::filesystem;

using testing_support::entries;
using testing_support::MakeCurrent;
using testing_support::read_file;
using testing_support::TemporaryDirectory;
using testing_support::write_file;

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
    outcome.waiting = !testing_support::runs_to_its_end(action);
    outcome.message = testing_support::read_row_utf8(22);
    return outcome;
}

// The file a helper opened, or nothing when it could not (the helper has
// shown its message).
inline std::optional<fileaccess::OpenFile> opened(base::Result<fileaccess::OpenFile> file) {
    if (!file) return std::nullopt;
    return std::move(*file);
}

}  // namespace file_test_support
