// A temporary directory for one test and whole-file reads and writes.
#include "testing/temporary_directory.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

namespace testing_support {

namespace fs = std::filesystem;

TemporaryDirectory::TemporaryDirectory(std::string_view label, MakeCurrent current) {
    std::random_device random;
    const auto base = fs::temp_directory_path();
    const std::string prefix = "marbeta-" + std::string(label) + "-";
    // A name already taken (by a leftover of an earlier run) is passed over.
    do {
        // create_directory returns false for a directory already there, which draws another
        // number; a failure such as an unwritable base throws and so ends the loop.
        path_ = base / (prefix + std::to_string(random()));
    } while (!fs::create_directory(path_));
    if (current == MakeCurrent::yes) {
        previous_ = fs::current_path();
        fs::current_path(path_);
    }
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // Step out before removing, since some systems refuse to delete the current directory. The
    // error codes keep both calls from throwing out of a destructor.
    if (previous_) fs::current_path(*previous_, ignored);
    fs::remove_all(path_, ignored);
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The {} is the end-of-stream iterator. A stream that failed to open equals it at once, which
    // gives the empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> entries(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, so sorting makes the result comparable with an
    // expected list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace testing_support
