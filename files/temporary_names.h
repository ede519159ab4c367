// The named temporary files of the saves in progress. A save writes an
// unnamed file where the file system allows it, so that a save killed
// half-way leaves nothing behind; a name exists only where it cannot, and
// for the moment between linking the finished file in and renaming it over
// its target. Those names are kept where a signal handler can reach them:
// SIGTERM, SIGINT, SIGHUP and SIGQUIT remove them before the program ends
// as the signal would have ended it, and the end of the program through
// std::exit or a return from main removes them too.
#pragma once

#include <string>

namespace platform {

// Installs the signal handlers (once) and ignores SIGXFSZ, so that a write
// past the file size limit fails as a write instead of ending the program.
void prepare_for_saving();

// Records a named temporary file (an absolute or current-directory path).
// False when no more can be recorded: the caller must not create it.
bool add_temporary_name(const std::string& path);
// Forgets a name (renamed or removed).
void forget_temporary_name(const std::string& path);
// Removes every recorded file and forgets it.
void remove_temporary_names();

}  // namespace platform
