// The user options kept by the font-file and editing layers. Each is 0 or 1,
// 0 at start, set by the configuration file and the options menu.
#pragma once

#include <cstdint>

namespace fontfiles {

// 1 = the edit menu keeps the whole font visible and up to date.
extern std::uint8_t show_full_font;
// 1 = the file chooser lists the names in alphabetical order.
extern std::uint8_t sort_file_names;

}  // namespace fontfiles
