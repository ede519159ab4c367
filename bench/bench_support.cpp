#include "bench/bench_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "console/display.h"
#include "console/keyboard.h"
#include "platform/host.h"

namespace bench {

Headless::Headless(const std::string& key_script) {
    platform::HostOptions options;
    options.kind = platform::HostOptions::Kind::headless;
    options.key_script_text = key_script;
    options.script_end_hook = [] { throw ScriptEnded{}; };
    std::string error;
    if (!platform::start_host(options, error)) throw std::runtime_error(error);
    console::sound_enabled = 0;
    console::last_key = 0;
    console::display_start(1);
}

Headless::~Headless() {
    console::display_stop();
    platform::stop_host();
}

std::string repeated(std::string_view key, std::size_t count) {
    std::string text;
    text.reserve(key.size() * count);
    for (std::size_t i = 0; i < count; ++i) text += key;
    return text;
}

namespace {

struct NamesDirectory {
    std::filesystem::path path;
    std::string text;
    NamesDirectory() {
        std::random_device random;
        path =
            std::filesystem::temp_directory_path() / ("marbeta-bench-" + std::to_string(random()));
        std::filesystem::create_directory(path);
        // Names of 6-12 letters and digits in mixed case, so that sorting and
        // the case-blind matching have real work to do.
        std::mt19937 generator(12345);
        const std::string alphabet =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        std::uniform_int_distribution<int> length(6, 12);
        for (std::size_t i = 0; i < name_count; ++i) {
            std::string name = std::to_string(i) + "_";
            for (int n = length(generator); n > 0; --n) name += alphabet[pick(generator)];
            std::ofstream(path / (name + (i % 2 ? ".qls" : ".QLS")));
        }
        text = path.string() + "/";
    }
    ~NamesDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

const std::string& many_names_directory() {
    static NamesDirectory directory;
    return directory.text;
}

}  // namespace bench
