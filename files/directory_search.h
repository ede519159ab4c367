// The directory search of the PC's file services (find first, find next),
// re-created over the host's file system: the ordinary files of a directory
// whose names match a wildcard mask, one name per call, as code page 437.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// One search from its find_first to its last find_next. The directory stays
// open between the calls and is closed when the search ends or is destroyed.
class DirectorySearch {
public:
    DirectorySearch();
    ~DirectorySearch();
    DirectorySearch(DirectorySearch&&) noexcept;
    DirectorySearch& operator=(DirectorySearch&&) noexcept;

    // Starts a search for the ordinary files matching `pattern`: a mask with
    // an optional directory in front ("FUENTES\*.QLS", "fonts/f?.qls").
    // False when nothing matches or the directory cannot be read.
    bool find_first(std::string_view pattern);
    // Moves to the next match; false when there is none (the search ends).
    bool find_next();
    // The name found last, without its directory, whole whatever its length.
    const std::string& name() const { return name_; }

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
    std::string mask_;
    std::string name_;
};

// Whether a code page 437 name matches a mask without regard to case: `*`
// matches any run of characters, dots included, `?` any one character, and a
// final ".*" may also match nothing, so that "*.*" matches every name.
bool wildcard_match(std::string_view mask, std::string_view name);

}  // namespace platform
