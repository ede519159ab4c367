// Opening a font named from outside the editor: on the command line
// (--font) or by dropping its file on the window. The file is read as one
// chosen in the file chooser is, with the same checks and messages, and its
// directory, name and extension become the current file settings, so that
// "Grabar" offers to save it back where it came from.
#pragma once

#include <string_view>

namespace dialogs {

// `path` is the host's name of the file (UTF-8). A name that code page 437
// cannot write is one the editor cannot name, and is refused as a file
// that cannot be read.
void open_font_file(std::string_view path);

}  // namespace dialogs
