/*
 * Starts the host and then the display for one input, and stops them in the opposite order. Input
 * files go into one directory that the first request creates and later inputs reuse.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "console/display.h"
#include "console/keyboard.h"
#include "platform/host.h"

namespace fuzz {

Headless::Headless(std::size_t keys) {
    platform::HostOptions options;
    options.kind = platform::HostOptions::Kind::headless;
    // Space dismisses a notice and an error alike.
    for (std::size_t i = 0; i < keys; ++i) options.key_script_text += "<Space>";
    // Throwing unwinds out of code that asks for more keys than the script holds, so a loop
    // waiting for keys ends.
    options.script_end_hook = [] { throw ScriptEnded{}; };
    std::string error;
    if (!platform::start_host(options, error)) {
        std::fprintf(stderr, "the headless host did not start: %s\n", error.c_str());
        std::abort();
    }
    // These globals outlive a Headless object, so they are reset here lest one input's settings
    // affect the next.
    console::sound_enabled = 0;
    console::last_key = 0;
    console::display_start(1);
}

Headless::~Headless() {
    console::display_stop();
    platform::stop_host();
}

namespace {

struct Scratch {
    std::filesystem::path path;
    std::string text;
    Scratch() {
        std::random_device random;
        path =
            std::filesystem::temp_directory_path() / ("marbeta-fuzz-" + std::to_string(random()));
        std::filesystem::create_directory(path);
        text = path.string() + "/";
    }
    ~Scratch() {
        // The error_code overload reports failure without throwing, which in a destructor would
        // end the process.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

const std::string& scratch_directory() {
    static Scratch scratch;
    return scratch.text;
}

std::string write_scratch_file(const std::string& name, const std::uint8_t* data,
                               std::size_t size) {
    const std::string path = scratch_directory() + name;
    // Truncation matters because names are reused: a 3-byte input after a 10-byte one must not
    // keep 7 old bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace fuzz
