// The user options, written once for the configuration file and the options
// menu: the key word a configuration line starts with, the flag it sets,
// and how the options menu shows it; then those of the file alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace shell {

struct UserOption {
    std::string_view key;       // the configuration file's key word ("Sonido")
    std::uint8_t* flag;         // the option flag, 1 on and 0 off
    std::string_view entry;     // the options menu's entry, its hot key after '>'
    std::string_view when_on;   // the value shown when on
    std::string_view when_off;  // the value shown when off, as long as when_on
};

inline constexpr std::size_t user_option_count = 3;

// In the order of the options menu.
const std::array<UserOption, user_option_count>& user_options();

// The options that only the configuration file sets: the options menu's
// panel shows the three above alone.
struct FileOnlyOption {
    std::string_view key;  // the configuration file's key word ("VistaQL")
    std::uint8_t* flag;    // the option flag, 1 on and 0 off
};

inline constexpr std::size_t file_only_option_count = 1;

const std::array<FileOnlyOption, file_only_option_count>& file_only_options();

}  // namespace shell
