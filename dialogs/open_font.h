// Reading a font into the editor, with its messages: a file chosen in the
// file chooser, or one named from outside the editor, on the command line
// (--font) or by dropping its file on the window. A font named from outside
// is read as a chosen one is, with the same checks and messages, and its
// directory, name and extension become the current file settings, so that
// "Grabar" offers to save it back where it came from.
#pragma once

#include <string_view>

namespace dialogs {

// Reads the font file DIRECTORY NAME.EXTENSION (any format read_font_file
// takes) into font_image, remembering its origin and the read as a step of
// the font's history: "Leyendo fuente" while it reads, then "Fuente
// leída", or read_font_file's message ("El fichero no tiene formato
// correcto", or how to convert a font too tall) and the font as it was
// when the file is no font the editor takes; a file that cannot be opened
// has the file access message.
void read_font(std::string_view directory, std::string_view name, std::string_view extension);

// `path` is the host's name of the file (UTF-8). A name that code page 437
// cannot write is one the editor cannot name, and is refused as a file
// that cannot be read.
void open_font_file(std::string_view path);

}  // namespace dialogs
