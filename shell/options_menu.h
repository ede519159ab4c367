// The options dialogue: a small framed panel at the right of the work area
// in which the user switches sound, the always-visible whole font and the
// sorting of file names on and off. Changes last until the program ends.
#pragma once

namespace shell {

void options_menu();

}  // namespace shell
