// The history of the editor's whole font: every change to it (a glyph
// edited, one copied or added onto another, the font erased, a font read)
// is a step that remembers what it was and the font and its origin before
// it, so that it can be undone, and once undone redone. It holds every
// step of the run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "font/font_origin.h"
#include "font/ql_font.h"

namespace font {

// The font and its origin at one moment.
struct FontState {
    QlFont font;
    FontOrigin origin;
    bool operator==(const FontState&) const = default;
};

// font_image and font_origin as they are now.
FontState current_font_state();

// Records that font_image and font_origin have changed from `before` by
// the change described `what`; a change that left both as they were is no
// step. Every new step forgets the steps undone before it.
void record_font_change(std::string_view what, FontState before);

// Undoes the last step (font_image and font_origin become what they were
// before it) and returns what it was; nothing when no step is left.
std::optional<std::string> undo_font_change();
// Redoes the step last undone and returns what it was; nothing when none is.
std::optional<std::string> redo_font_change();

// Forgets every step, as at start.
void clear_font_history();

}  // namespace font
