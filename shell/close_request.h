// The window's close button: the quit question asked at once, wherever the
// editor waits for a key.
#pragma once

namespace shell {

// Asks "¿Quieres terminar el programa?" on the message line. Yes ends the
// program as the main menu's quit does (status 0); no puts the message line
// and the display state back as they were, and the interrupted wait goes on.
// A close request that arrives while the question is asked is ignored.
void answer_close_request();

// Makes answer_close_request the key layer's answer to a close request.
void install_close_request_handler();

}  // namespace shell
