// Re-creates the DOS directory search (find first, find next with the plain
// file attribute) on a POSIX file system. DOS matched names without regard to
// case and listed only ordinary files: no directories, no hidden or system
// files, no volume label. Here that means regular files only (read-only ones
// included, symbolic links followed), no directories, no devices, FIFOs or
// sockets, and no names beginning with a dot, which are this system's hidden
// files. Names are converted from UTF-8 to code page 437; an entry whose name
// code page 437 cannot hold is not listed, because the editor could neither
// show nor open it. DOS kept the search's state in its disk transfer area
// between the calls; here the directory stream stays open instead, so find
// next continues in the file system's own order.
#include "files/directory_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <optional>

#include "files/file_names.h"
#include "text/cp437.h"
#include "text/cp437_case.h"

namespace platform {

namespace {

// Letters compare in the one case rule of code page 437, as opening a file does.
std::uint8_t fold(char ch) {
    return cp437_lower(static_cast<std::uint8_t>(ch));
}

bool is_separator(char ch) {
    return ch == '/' || ch == '\\';
}

// Closes the directory stream however the search ends.
struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

DirHandle open_directory(const std::string& path) {
    return DirHandle(opendir(path.empty() ? "." : path.c_str()));
}

bool match_from(std::string_view mask, std::string_view name) {
    // Greedy matching with one backtrack point: the last '*' seen.
    std::size_t m = 0, n = 0;
    std::size_t star = std::string_view::npos, star_name = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            star = m++;
            star_name = n;
        } else if (m < mask.size() && (mask[m] == '?' || fold(mask[m]) == fold(name[n]))) {
            ++m;
            ++n;
        } else if (star != std::string_view::npos) {
            m = star + 1;
            n = ++star_name;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

// The entry's own type where the file system gives it, so that a large
// directory costs no stat call per name; links (followed) and file systems
// that leave the type unknown are asked with fstatat.
bool is_regular_file(DIR* dir, const dirent& entry) {
    if (entry.d_type == DT_REG) return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
    struct stat info {};
    return fstatat(dirfd(dir), entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool wildcard_match(std::string_view mask, std::string_view name) {
    if (match_from(mask, name)) return true;
    // As on DOS, "NAME.*" also finds NAME without any extension.
    return mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*" &&
           match_from(mask.substr(0, mask.size() - 2), name);
}

struct DirectorySearch::Stream {
    DirHandle dir;
};

DirectorySearch::DirectorySearch() = default;
DirectorySearch::~DirectorySearch() = default;
DirectorySearch::DirectorySearch(DirectorySearch&&) noexcept = default;
DirectorySearch& DirectorySearch::operator=(DirectorySearch&&) noexcept = default;

bool DirectorySearch::find_first(std::string_view pattern) {
    stream_.reset();
    name_.clear();
    std::size_t split = pattern.size();
    while (split > 0 && !is_separator(pattern[split - 1])) --split;
    mask_ = std::string(pattern.substr(split));
    // The directory is found as opening a file finds it: each part as
    // typed, else the entry that differs from it only in case.
    DirHandle dir = open_directory(host_path(pattern.substr(0, split)));
    if (!dir) return false;
    stream_ = std::make_unique<Stream>(Stream{std::move(dir)});
    return find_next();
}

bool DirectorySearch::find_next() {
    if (!stream_) return false;
    while (const dirent* entry = readdir(stream_->dir.get())) {
        if (entry->d_name[0] == '.') continue;
        const auto cp437 = utf8_to_cp437(entry->d_name);
        // A backslash in a name would read as a separator when opened.
        if (!cp437 || cp437->find('\\') != std::string::npos) continue;
        if (!wildcard_match(mask_, *cp437)) continue;
        if (!is_regular_file(stream_->dir.get(), *entry)) continue;
        name_ = *cp437;
        return true;
    }
    stream_.reset();
    name_.clear();
    return false;
}

}  // namespace platform
