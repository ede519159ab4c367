// The reasons a path cannot be read or saved, in one set of words for every
// message of both programs, so that a loop of symbolic links or a name too
// long is never told as a missing file, nor a FIFO as a mere failure.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "files/files.h"
#include "files/safe_save.h"

namespace platform {

std::string file_error_reason(int error_number) {
    switch (error_number) {
        case ENOENT:
            return "no such file";
        case ENOTDIR:
            return "no such directory";
        case EISDIR:
            return "is a directory";
        case EACCES:
        case EPERM:
            return "permission denied";
        case ELOOP:
            return "too many levels of symbolic links";
        case ENAMETOOLONG:
            return "file name too long";
        default:
            break;
    }
    std::string reason = std::strerror(error_number);
    if (!reason.empty()) reason.front() = static_cast<char>(std::tolower(reason.front()));
    return reason;
}

std::string unreadable_reason(const std::string& host_path) {
    struct stat info {};
    if (stat(host_path.c_str(), &info) != 0) return file_error_reason(errno);
    if (S_ISDIR(info.st_mode)) return "is a directory";
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    if (access(host_path.c_str(), R_OK) != 0) return file_error_reason(errno);
    return "cannot be opened";
}

std::string unwritable_reason(const std::string& host_path) {
    const auto target = find_save_target(host_path);
    if (!target) return target.error().message;
    // The target may be saved; what fails is making a file in its directory.
    const std::string directory = target->directory.empty() ? "." : target->directory;
    struct stat info {};
    if (stat(directory.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return "no such directory";
        return file_error_reason(errno);
    }
    if (!S_ISDIR(info.st_mode)) return "no such directory";
    if (access(directory.c_str(), W_OK | X_OK) != 0)
        return "permission denied: its directory cannot be written";
    return "cannot be created";
}

}  // namespace platform
