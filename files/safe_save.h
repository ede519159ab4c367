// The steps of a save that never destroys what it replaces, apart from the
// buffered stream that writes the contents (files.cpp):
//   1. find the file the save replaces, following symbolic links only as
//      the kernel follows them in a shared sticky directory;
//   2. create the new file beside it, unnamed where the file system allows;
//   3. once the contents are written and synced: give the new file the old
//      one's owner, group, permission bits (never the set-id bits) and
//      extended attributes (POSIX ACLs among them), link it in under a
//      temporary name that says what it is (".NAME.marbeta-save-XXXXXX")
//      and rename that over the target.
// On any failure the target stays as it was and nothing is left behind.
#pragma once

#include <optional>
#include <string>

#include "base/result.h"

namespace platform {

struct SaveTarget {
    std::string directory;  // host path of the target's directory: empty or ending in '/'
    std::string name;       // the target's name in it
    std::string path() const { return directory + name; }
};

// The file a save of `host_path` writes: the path itself, or where its
// symbolic links lead. A link is followed only where the kernel's rule for
// sticky directories (fs.protected_symlinks) would let an open follow it:
// outside a sticky world-writable directory, or when the link belongs to
// the user saving or to the directory's owner. A link whose target does not
// exist leads to a new file there. The error says why the save is refused
// (a planted link, a loop, a target that is no regular file or may not be
// written).
base::Result<SaveTarget> find_save_target(const std::string& host_path);

// The new file being written, open for reading and writing.
struct NewFile {
    int fd = -1;
    std::string named_path;  // empty while the file has no name
    // From prepare_replacement to the move, for a file without a name: a
    // descriptor of its own, which outlives the stream's close, to link it in.
    int held_fd = -1;
};

// Creates the new file in the target's directory; nullopt when it cannot.
std::optional<NewFile> create_new_file(const SaveTarget& target);
// Step 3 up to the rename, on the synced new file while it is still open:
// the old file's owner, bits and attributes. False when the bits cannot be
// set.
bool prepare_replacement(NewFile& file, const SaveTarget& target);
// Gives the prepared (and closed) new file a name if it has none and at
// once renames it over the target, then makes the rename durable; false,
// with the target untouched and the new file removed, when it fails.
bool move_into_place(NewFile& file, const SaveTarget& target);
// Removes the new file's name, if it has one, and lets go of it.
void remove_new_file(NewFile& file);

}  // namespace platform
