#include "shell/close_request.h"

#include "console/display.h"
#include "console/keyboard.h"
#include "console/screen_save.h"
#include "messages/message_line.h"
#include "platform/host_factory.h"
#include "text/cp437.h"

namespace shell {
namespace {

bool asking = false;

}  // namespace

void answer_close_request() {
    // A second click on the close button while the question is up asks nothing new.
    if (asking || console::display.graphics == 0) return;
    asking = true;
    // The question takes the message line; whatever the interrupted wait had
    // there (its help, indicators, a notice) and the colours and cursor it
    // draws with must come back exactly.
    const console::SavedScreen saved = console::save_screen(console::message_line);
    const console::KeyCode interrupted_last_key = console::last_key;
    const bool quit = messages::ask_yes_no("¿Quieres terminar el programa?"_cp437);
    if (quit) {
        // As the main menu's quit: the font is not saved; end_program removes
        // any temporary file of a save (none is open while a key is awaited).
        console::display_stop();
        platform::end_program(0);
    }
    console::restore_screen(saved);
    console::last_key = interrupted_last_key;
    asking = false;
}

void install_close_request_handler() {
    console::set_close_request_handler(answer_close_request);
}

}  // namespace shell
