// The file chooser: instead of asking for a name, reading a font lists the
// files that match the current directory, mask and extension and lets the
// user pick one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/layout.h"
#include "console/text.h"

namespace dialogs {

// 1 = the chooser lists the names in alphabetical order (0 at start; set by
// the configuration file and the options menu).
extern std::uint8_t sort_file_names;

// The names of the ordinary files matching the pattern (a mask with an
// optional directory in front), in the order the directory search delivers
// them, each whole as the file system holds it; nullopt when nothing matches.
std::optional<console::NameList> scan_directory(std::string_view pattern);

// The chooser's frame; the names are listed in its inside.
inline constexpr base::CellRect chooser_frame = {11, 30, 21, 50};

// A file chosen from the list.
struct ChosenFile {
    std::string name;  // without its extension (cut at its last dot)
    std::string file;  // whole, as listed
};

// Lists the files matching directory + mask + "." + extension (the bare mask
// when the extension is empty) and lets the user choose one; nothing when
// nothing was found or chosen.
std::optional<ChosenFile> choose_file(std::string_view directory, std::string_view mask,
                                      std::string_view extension);

}  // namespace dialogs
