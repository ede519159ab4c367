// The exit statuses of the font tool, as sysexits and the usual tools give
// them.
#pragma once

namespace fonttool {

inline constexpr int exit_success = 0;
inline constexpr int exit_file_failed = 1;  // a file could not be read or written
inline constexpr int exit_usage = 64;       // a bad command line (EX_USAGE)

}  // namespace fonttool
