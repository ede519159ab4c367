// The main screen and its menu loop: the frame around the main bar, the
// bar with its five entries, the dispatch to the dialogues and the quit
// question. Returns when the user has confirmed that the program ends.
#pragma once

#include <functional>

namespace shell {

// The dialogues that live in higher-level code of the shell's own
// subsystems; each runs and returns to the loop. They default to returning
// at once, so the loop works before they are wired in.
struct MainMenuActions {
    std::function<void()> file_menu = [] {};
    std::function<void()> edit_menu = [] {};
};

// Draws the main frame, sets the font header to an empty font of 256
// characters (0, 255) and runs the main bar from "Fichero" until the quit
// question is answered yes. The display stays started.
void run_main_menu(const MainMenuActions& actions = {});

}  // namespace shell
