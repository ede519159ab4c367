// Test support for tests on real files: a fresh directory of a test's own
// under the system's temporary directory, and whole-file reads and writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Whether a temporary directory is the current directory while it lives.
enum class MakeCurrent { no, yes };

// A new, empty directory named "marbeta-LABEL-RANDOM" under the system's
// temporary directory; the random part keeps tests that run side by side
// apart. Made current if asked (the previous current directory comes back
// at the end) and removed with all it holds when the object goes.
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(std::string_view label, MakeCurrent current = MakeCurrent::no);
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Stands for its path wherever a path is taken.
    operator const std::filesystem::path&() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

private:
    std::filesystem::path path_;
    std::optional<std::filesystem::path> previous_;  // the current directory before, if changed
};

// The bytes of a file; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);
// Replaces a file with the bytes, in binary mode.
void write_file(const std::filesystem::path& path, std::string_view bytes);
// The names in a directory, sorted: a leftover temporary file shows here.
std::vector<std::string> entries(const std::filesystem::path& directory);

}  // namespace testing_support
