// The main screen and its menu loop: the frame around the main bar, the
// bar with its five entries, the dispatch to the dialogues and the quit
// question. Returns when the user has confirmed that the program ends.
#pragma once

#include <functional>

#include "dialogs/file_menu.h"
#include "editing/edit_menu.h"

namespace shell {

// The dialogues of the file and edit entries; each runs and returns to the
// loop. Tests put others in their place.
struct MainMenuActions {
    std::function<void()> file_menu = dialogs::file_menu;
    std::function<void()> edit_menu = editing::edit_menu;
};

// Draws the main frame, sets the font header to an empty font of 256
// characters (0, 255) and runs the main bar from "Fichero" until the quit
// question is answered yes. The display stays started.
void run_main_menu(const MainMenuActions& actions = {});

}  // namespace shell
