// Helpers for the menu and list screen tests: running an interaction until
// its key script runs out, and reading which items the screen shows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "testing/screen_reader.h"

namespace menus_test {

// Runs the interaction; its result, or nullopt when the key script ran out
// while it waited for a key (the screen then shows it mid-way).
inline std::optional<std::int32_t> run_until_keys_end(const std::function<std::int32_t()>& run) {
    return testing_support::result_unless_keys_ran_out(run);
}

// A key sequence run on a list from item `start`: what it returns (nullopt
// when it was still running when the keys ran out), the item highlighted
// then and the rejection tones it sounded.
struct KeyCase {
    std::int32_t start;
    std::string keys;
    std::optional<std::int32_t> result;
    int highlighted;
    int rejections;
};

}  // namespace menus_test
