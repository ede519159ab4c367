// File names as the editor knows them from the PC: code page 437 texts in
// which both '\' and '/' separate directories and letters match without
// regard to case. This unit turns such a name into the path of the host's
// file system (UTF-8 on POSIX).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The host path of a code page 437 name. Each part of the name is taken as
// typed when an entry of that spelling exists; otherwise the one entry of
// its directory that matches it without regard to case stands for it (when
// several do, the first in byte order of their on-disk names, so that the
// choice does not depend on the directory's order); a part that matches
// nothing stays as typed, so that the last part names a file to create.
// A name beginning with a separator starts at the root.
std::string host_path(std::string_view cp437_name);

// Whether two names are the same without regard to case, as DOS compared
// them: the code page 437 text against a UTF-8 name from the disk.
bool same_name_ignoring_case(std::string_view cp437_name, std::string_view utf8_name);

}  // namespace platform
