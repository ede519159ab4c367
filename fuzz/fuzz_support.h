// What the fuzz targets share: a headless host whose key script answers
// every message, and a scratch directory for the input written as a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Thrown by the headless host when the key script has run out.
struct ScriptEnded {};

// The headless host and the display for one input; every message that waits
// for a key gets one from `keys` keystrokes, after which ScriptEnded is thrown.
class Headless {
public:
    explicit Headless(std::size_t keys);
    ~Headless();
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;
};

// A directory of this process's own (removed at exit), ending with '/'.
const std::string& scratch_directory();

// Writes the bytes as the file `name` of the scratch directory; its path.
std::string write_scratch_file(const std::string& name, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
