// Any bytes as the configuration file: read_configuration must never crash
// and leaves each option 0 or 1. Every unrecognised line waits for a key.
#include <cstdint>
#include <cstdlib>

#include "console/keyboard.h"
#include "dialogs/file_chooser.h"
#include "editing/edit_menu.h"
#include "fuzz/fuzz_support.h"
#include "shell/configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::write_scratch_file("Mbta.cnf", data, size);
    console::sound_enabled = 0;
    editing::show_full_font = 0;
    dialogs::sort_file_names = 0;
    {
        // One key for each line at most, and the file's one message.
        fuzz::Headless host(size + 2);
        try {
            shell::read_configuration(path);
        } catch (const fuzz::ScriptEnded&) {
            std::abort();
        }
        const std::uint8_t sound = console::sound_enabled;
        if (sound > 1 || editing::show_full_font > 1 || dialogs::sort_file_names > 1) std::abort();
    }
    return 0;
}
