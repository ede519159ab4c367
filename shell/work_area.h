// The work area between the main frame and the message line.
#pragma once

namespace shell {

// Clears the work area to black, as after every main-menu action and
// between the help's pages.
void clear_work_area();

}  // namespace shell
