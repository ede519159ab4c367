#include "files/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifndef __EMSCRIPTEN__
#include <sys/xattr.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <vector>

#include "files/files.h"
#include "files/temporary_names.h"

namespace platform {

namespace {

// The kernel gives up on a path after 40 links; so does the save.
constexpr int max_links_followed = 40;
// A temporary name says what it is: the target's name and that it is an
// unfinished save, ".NAME.marbeta-save-XXXXXX". The target's name is cut
// short where the whole would pass the 255-byte limit of a name, so that a
// target with a long name can still be saved.
constexpr std::string_view temporary_infix = ".marbeta-save-";
constexpr std::size_t temporary_random_chars = 6;
constexpr std::size_t max_name_bytes = 255;

bool named_only = false;

std::string parent_of(const std::string& directory) {
    return directory.empty() ? "." : directory;
}

void split_path(const std::string& path, std::string& directory, std::string& name) {
    const std::size_t slash = path.rfind('/');
    directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether the kernel's fs.protected_symlinks rule lets the user follow a
// link of the directory: the rule bars links in sticky world-writable
// directories unless the follower or the directory's owner owns the link.
// It is applied whatever the system's setting, as the safe reading of it.
bool may_follow(const struct stat& link, const std::string& directory) {
    if (link.st_uid == geteuid()) return true;
    struct stat parent {};
    if (stat(parent_of(directory).c_str(), &parent) != 0) return false;
    constexpr mode_t shared = S_ISVTX | S_IWOTH;
    return (parent.st_mode & shared) != shared || parent.st_uid == link.st_uid;
}

std::optional<std::string> link_contents(const std::string& path, off_t size_hint) {
    std::string contents(static_cast<std::size_t>(size_hint > 0 ? size_hint : 255) + 1, '\0');
    const ssize_t length = readlink(path.c_str(), contents.data(), contents.size());
    // A link that changed length since lstat is read again by the next hop.
    if (length <= 0 || static_cast<std::size_t>(length) >= contents.size()) return std::nullopt;
    contents.resize(static_cast<std::size_t>(length));
    return contents;
}

// The target's name cut to at most `bytes` bytes, never inside a UTF-8 sequence.
std::string shortened_name(const std::string& name, std::size_t bytes) {
    if (name.size() <= bytes) return name;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

std::string random_temporary_name(const std::string& target_name) {
    static std::mt19937 random(std::random_device{}());
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr std::size_t room =
        max_name_bytes - 1 - temporary_infix.size() - temporary_random_chars;
    std::string name = "." + shortened_name(target_name, room) + std::string(temporary_infix);
    for (std::size_t i = 0; i < temporary_random_chars; ++i)
        name += letters[random() % (sizeof letters - 1)];
    return name;
}

// Copies the extended attributes of the old file, its POSIX ACLs among
// them, where the file system has them. A file capability is left out as
// the set-id bits are: it would give the new file powers nobody gave it.
// An attribute that cannot be read or set (not supported, not permitted) is
// left out; the save does not fail for it.
// The browser's file system (the web edition) has none.
void copy_extended_attributes(const std::string& from, int to_fd) {
#ifdef __EMSCRIPTEN__
    (void)from;
    (void)to_fd;
#else
    ssize_t size = llistxattr(from.c_str(), nullptr, 0);
    if (size <= 0) return;
    std::vector<char> names(static_cast<std::size_t>(size));
    size = llistxattr(from.c_str(), names.data(), names.size());
    if (size <= 0) return;
    for (std::size_t at = 0; at < static_cast<std::size_t>(size);) {
        const std::string name(names.data() + at);
        at += name.size() + 1;
        if (name == "security.capability") continue;
        const ssize_t length = lgetxattr(from.c_str(), name.c_str(), nullptr, 0);
        if (length < 0) continue;
        std::vector<char> value(static_cast<std::size_t>(length));
        const ssize_t read = lgetxattr(from.c_str(), name.c_str(), value.data(), value.size());
        if (read < 0) continue;
        fsetxattr(to_fd, name.c_str(), value.data(), static_cast<std::size_t>(read), 0);
    }
#endif
}

// Gives the new file what the old one had: owner and group where the user
// may set them (else the group the directory gave it), the permission bits
// without set-user-id and set-group-id, and the extended attributes (set
// last, since an ACL also sets the group bits). A new target gets the bits
// creating it would have given.
bool copy_metadata(int fd, const SaveTarget& target) {
    struct stat old {};
    // lstat: should the target have turned into a link since the save
    // began, the file it leads to lends the new one nothing.
    if (lstat(target.path().c_str(), &old) != 0 || !S_ISREG(old.st_mode)) {
        const mode_t mask = umask(0);
        umask(mask);
        return fchmod(fd, 0666 & ~mask) == 0;
    }
    if (fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    if (fchmod(fd, old.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID)) != 0)
        return false;
    copy_extended_attributes(target.path(), fd);
    return true;
}

// Links an unnamed file (open as `fd`) into the directory under a fresh
// temporary name.
bool link_in(int fd, NewFile& file, const SaveTarget& target) {
    const std::string by_descriptor = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = target.directory + random_temporary_name(target.name);
        if (!add_temporary_name(path)) return false;
        // Through /proc any user may link the file; AT_EMPTY_PATH needs a
        // privilege, so it is only the fallback where /proc is missing.
        int linked =
            linkat(AT_FDCWD, by_descriptor.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno == ENOENT)
            linked = linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH);
        if (linked == 0) {
            file.named_path = path;
            return true;
        }
        forget_temporary_name(path);
        if (errno != EEXIST) return false;
    }
    return false;
}

}  // namespace

base::Result<SaveTarget> find_save_target(const std::string& host_path) {
    SaveTarget target;
    std::string path = host_path;
    for (int links = 0;; ++links) {
        split_path(path, target.directory, target.name);
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) return base::error(file_error_reason(errno));
            break;  // a new file
        }
        if (!S_ISLNK(info.st_mode)) {
            // Only an ordinary file that may be written can be replaced.
            if (S_ISDIR(info.st_mode)) return base::error("is a directory");
            if (!S_ISREG(info.st_mode)) return base::error("not a regular file");
            if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
                return base::error(file_error_reason(errno));
            break;
        }
        if (links == max_links_followed) return base::error(file_error_reason(ELOOP));
        if (!may_follow(info, target.directory))
            return base::error(
                "a symbolic link in a shared directory that belongs to another user");
        const auto contents = link_contents(path, info.st_size);
        if (!contents) return base::error("a symbolic link that cannot be read");
        path = contents->front() == '/' ? *contents : target.directory + *contents;
    }
    if (target.name.empty()) return base::error("no file name");
    return target;
}

std::optional<NewFile> create_new_file(const SaveTarget& target) {
    prepare_for_saving();
    NewFile file;
    if (!named_only)
        file.fd = open(parent_of(target.directory).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (file.fd >= 0) return file;
    // No unnamed files here (an older kernel, a file system without them):
    // a named one, recorded so that the signal handlers can remove it.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = target.directory + random_temporary_name(target.name);
        if (!add_temporary_name(path)) return std::nullopt;
        file.fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (file.fd >= 0) {
            file.named_path = path;
            return file;
        }
        forget_temporary_name(path);
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

bool prepare_replacement(NewFile& file, const SaveTarget& target) {
    if (!copy_metadata(file.fd, target)) return false;
    if (!file.named_path.empty()) return true;
    file.held_fd = fcntl(file.fd, F_DUPFD_CLOEXEC, 0);
    return file.held_fd >= 0;
}

bool move_into_place(NewFile& file, const SaveTarget& target) {
    // An unnamed file gets its name only now, right before the rename: a
    // kill between the two is the one moment that leaves it behind.
    if (file.named_path.empty()) {
        const bool linked = file.held_fd >= 0 && link_in(file.held_fd, file, target);
        if (!linked) {
            remove_new_file(file);
            return false;
        }
    }
    const bool renamed = std::rename(file.named_path.c_str(), target.path().c_str()) == 0;
    if (file.held_fd >= 0) close(file.held_fd);
    file.held_fd = -1;
    if (!renamed) return false;
    // A rename onto another name of the same file changes nothing and
    // leaves the temporary name (a forked copy of the program, sharing the
    // open file, put it in place first): that name goes too.
    struct stat moved {};
    struct stat placed {};
    if (lstat(file.named_path.c_str(), &moved) == 0 && stat(target.path().c_str(), &placed) == 0 &&
        moved.st_dev == placed.st_dev && moved.st_ino == placed.st_ino)
        unlink(file.named_path.c_str());
    forget_temporary_name(file.named_path);
    file.named_path.clear();
    // Makes the rename durable; a failure here loses nothing already
    // renamed, so it is not reported.
    const int directory =
        open(parent_of(target.directory).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        fsync(directory);
        close(directory);
    }
    return true;
}

void remove_new_file(NewFile& file) {
    if (file.held_fd >= 0) close(file.held_fd);
    file.held_fd = -1;
    if (file.named_path.empty()) return;
    unlink(file.named_path.c_str());
    forget_temporary_name(file.named_path);
    file.named_path.clear();
}

void set_named_temporary_files_only(bool only) {
    named_only = only;
}

}  // namespace platform
