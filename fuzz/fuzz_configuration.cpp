// Any bytes as the configuration file: read_configuration must never crash
// and leaves each option 0 or 1. Every unrecognised line waits for a key.
#include <cstdint>
#include <cstdlib>

#include "console/keyboard.h"
#include "dialogs/file_chooser.h"
#include "editing/edit_menu.h"
#include "shell/configuration.h"
#include "testing/headless_session.h"
#include "testing/temporary_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const testing_support::TemporaryDirectory scratch("fuzz");
    const std::string path = (scratch / "Mbta.cnf").string();
    testing_support::write_file(path, {reinterpret_cast<const char*>(data), size});
    console::sound_enabled = 0;
    editing::show_full_font = 0;
    dialogs::sort_file_names = 0;
    {
        // One key for each line at most, and the file's one message.
        testing_support::HeadlessSession host(testing_support::repeated("<Space>", size + 2));
        try {
            shell::read_configuration(path);
        } catch (const testing_support::ScriptEnded&) {
            std::abort();
        }
        const std::uint8_t sound = console::sound_enabled;
        if (sound > 1 || editing::show_full_font > 1 || dialogs::sort_file_names > 1) std::abort();
    }
    return 0;
}
