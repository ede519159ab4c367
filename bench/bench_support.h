// What the benchmarks share: a headless host fed by a key script, a
// directory of many font names made once per run, and timing helpers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bench {

// Thrown by the headless host when the key script has run out.
struct ScriptEnded {};

// Starts the headless host with the key script and the display; the key
// script's end throws ScriptEnded. Stopped by the destructor.
class Headless {
public:
    explicit Headless(const std::string& key_script);
    ~Headless();
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;
};

// `key` written `count` times.
std::string repeated(std::string_view key, std::size_t count);

// A directory (made on first use, removed at exit) holding `name_count`
// empty files whose names match *.qls, in mixed case and no order.
const std::string& many_names_directory();
inline constexpr std::size_t name_count = 100000;

}  // namespace bench
