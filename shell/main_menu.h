// The main screen and its menu loop: the frame around the main bar, the
// bar with its five entries, the dispatch to the dialogues and the quit
// question. Returns when the user has confirmed that the program ends.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "dialogs/file_menu.h"
#include "dialogs/open_font.h"
#include "editing/edit_menu.h"

namespace shell {

// The dialogues of the file and edit entries; each runs and returns to the
// loop. Tests put others in their place.
struct MainMenuActions {
    std::function<void()> file_menu = dialogs::file_menu;
    std::function<void()> edit_menu = editing::edit_menu;
    // Reads a font named from outside (--font, a file dropped on the window).
    std::function<void(std::string_view path)> open_font = dialogs::open_font_file;
};

// Draws the main frame, sets the font header to an empty font of 256
// characters (0, 255), opens `start_font` when one is named, and runs the
// main bar from "Fichero" until the quit question is answered yes. A file
// dropped on the window while the bar waits is opened as a font; the bar
// then goes on as it was. The display stays started.
void run_main_menu(const MainMenuActions& actions = {}, const std::string& start_font = {});

}  // namespace shell
