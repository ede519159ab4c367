// Re-creates the DOS way of naming files on a POSIX file system. DOS names
// were code page 437 and matched without regard to case, and DOS took both
// '\' and '/' as directory separators; POSIX names are UTF-8 bytes matched
// exactly. A name is therefore looked up one part at a time: the spelling
// typed when it exists, else the entry that differs from it only in case.
#include "files/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <optional>

#include "text/cp437.h"
#include "text/cp437_case.h"

namespace platform {

namespace {

bool is_separator(char ch) {
    return ch == '/' || ch == '\\';
}

bool entry_exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// The on-disk name of the entry of `directory` matching the component
// without regard to case; the smallest in byte order when several match.
std::optional<std::string> find_entry(const std::string& directory, std::string_view component) {
    const std::unique_ptr<DIR, DirCloser> dir(opendir(directory.empty() ? "." : directory.c_str()));
    if (!dir) return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (!same_name_ignoring_case(component, name)) continue;
        if (!best || name < *best) best = std::string(name);
    }
    return best;
}

}  // namespace

bool same_name_ignoring_case(std::string_view cp437_name, std::string_view utf8_name) {
    std::size_t pos = 0;
    for (const char ch : cp437_name) {
        if (pos >= utf8_name.size()) return false;
        // A character code page 437 lacks can be no typed name's.
        const std::optional<std::uint8_t> disk = unicode_to_cp437(decode_utf8(utf8_name, pos));
        if (!disk || cp437_lower(*disk) != cp437_lower(static_cast<std::uint8_t>(ch))) return false;
    }
    return pos == utf8_name.size();
}

std::string host_path(std::string_view cp437_name) {
    std::string path;
    std::size_t pos = 0;
    if (!cp437_name.empty() && is_separator(cp437_name[0])) {
        path.push_back('/');  // not "= \"/\"": that trips a false -Wrestrict in GCC 12
        pos = 1;
    }
    bool first = true;
    while (pos <= cp437_name.size()) {
        std::size_t end = pos;
        while (end < cp437_name.size() && !is_separator(cp437_name[end])) ++end;
        const std::string_view component = cp437_name.substr(pos, end - pos);
        const bool last = end >= cp437_name.size();
        pos = end + 1;
        if (component.empty()) {
            // A trailing separator still names a directory.
            if (last && !first && path.back() != '/') path += '/';
            if (last) break;
            continue;
        }
        if (!first && path.back() != '/') path += '/';
        first = false;
        const std::string typed = cp437_to_utf8(component);
        if (component == "." || component == ".." || entry_exists(path + typed)) {
            path += typed;
        } else if (const auto found = find_entry(path, component)) {
            path += *found;
        } else {
            path += typed;
        }
        if (last) break;
    }
    return path;
}

}  // namespace platform
