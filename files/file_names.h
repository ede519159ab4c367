// File names as the editor knows them from the PC: code page 437 texts in
// which both '\' and '/' separate directories and letters match without
// regard to case. This unit turns such a name into the path of the host's
// file system (UTF-8 on POSIX).
#pragma once

#include <cstddef>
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

// A file name (without its directory) split at its extension: at the last
// dot, where a dot in first place begins the name and starts no extension
// (".qls" has none). The dot belongs to neither part; `has_dot` tells
// "FONT." (an empty extension) from "FONT".
struct NameParts {
    std::string_view base;
    std::string_view extension;
    bool has_dot = false;
};
constexpr NameParts split_extension(std::string_view file_name) {
    const std::size_t dot = file_name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {file_name, {}, false};
    return {file_name.substr(0, dot), file_name.substr(dot + 1), true};
}

// Whether two names are the same without regard to case, as DOS compared
// them: the code page 437 text against a UTF-8 name from the disk.
bool same_name_ignoring_case(std::string_view cp437_name, std::string_view utf8_name);

}  // namespace platform
