// The QL strip: above the page, while the main screen is up, the font's
// name, its range and whether it has changes not yet saved, a sample of it
// as the QL draws it in the current CSIZE and MODE (the glyph being edited
// among its neighbours, or a line of text), the settings, and in red the
// glyph columns the CSIZE drops. F6 steps CSIZE through the QL's eight
// sizes and F7 switches MODE 4 and MODE 8 wherever the strip's keys are
// taken (the main bar, the edit bar and the bitmap editor); a click on the
// settings, or on the keys' names, does the same.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "console/keyboard.h"
#include "qlstrip/strip_view.h"

namespace qlstrip {

// 1 = the strip is shown (1 at start; "VistaQL" of the configuration file).
extern std::uint8_t strip_shown;

// The settings of the sample, kept for the whole run (CSIZE 0,0 MODE 4 at
// start).
extern QlSettings ql_settings;

// The strip on the screen for as long as the object lives, when strip_shown
// is 1 as it starts: drawn before every wait for input whenever what it
// shows has changed.
class StripOnScreen {
public:
    StripOnScreen();
    ~StripOnScreen();
    StripOnScreen(const StripOnScreen&) = delete;
    StripOnScreen& operator=(const StripOnScreen&) = delete;

private:
    std::optional<console::WaitRefresher> refresher_;
};

// Whether the strip is on the screen now.
bool strip_on_screen();

// Redraws the strip now if what it shows has changed (nothing when it is not
// on the screen): after a change that the next wait should not wait for.
void refresh_strip();

// The glyph of `code` in the bitmap editor, its 9 row bytes in `rows`, for
// as long as the object lives: the sample shows it among its neighbours as
// it stands. `rows` must outlive the object.
class EditedGlyph {
public:
    EditedGlyph(std::uint8_t code, const std::vector<std::uint8_t>& rows);
    ~EditedGlyph();
    EditedGlyph(const EditedGlyph&) = delete;
    EditedGlyph& operator=(const EditedGlyph&) = delete;
};

// The strip's keys (F6, F7, the clicks on the settings) taken for as long as
// the object lives, when the strip is on the screen; otherwise those keys
// reach the wait as before.
class StripKeys {
public:
    StripKeys();
    StripKeys(const StripKeys&) = delete;
    StripKeys& operator=(const StripKeys&) = delete;

private:
    std::optional<console::KeyHook> hook_;
};

// The strip's key for a left press at a screen pixel: F6 on the CSIZE
// setting or its key's name, F7 on the MODE setting or its own; 0 elsewhere.
console::KeyCode strip_key_at(int x, int y);

}  // namespace qlstrip
