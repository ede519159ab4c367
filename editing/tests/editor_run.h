// One run of the bitmap editor on the headless screen with a key script,
// for the keyboard and the mouse tests alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editing/bitmap_editor.h"
#include "editing/tests/editor_pixels.h"
#include "testing/screen_reader.h"

namespace editing_tests {

using Bytes = std::vector<std::uint8_t>;

// A lopsided glyph, so that a mirrored bit or a swapped row shows.
inline const Bytes glyph_f = {0xFE, 0x80, 0x80, 0xFC, 0x80, 0x80, 0x80, 0x81, 0x00};

struct EditorRun {
    std::optional<bool> accepted;  // none: the script ran out mid-edit
    Bytes bits;
    int beeps = 0;                  // rejection tones
    int tones = 0;                  // every tone
    std::optional<PixelRect> mark;  // where the mark stands when the script ran out
    platform::Surface screen;       // the pixels at the end
};

// Edits `start` in the edit menu's editing area until the editor ends or
// the script runs out.
inline EditorRun run_editor(const std::string& script, const Bytes& start = glyph_f) {
    testing_support::HeadlessSession session(script, true);
    auto view = editing::viewport_new({6, 1, 20, 30});
    auto bitmap = editing::bitmap_new(8, 9);
    bitmap->bits = start;
    EditorRun run;
    try {
        run.accepted = editing::edit_bitmap(*bitmap, view);
    } catch (const testing_support::ScriptEnded&) {
        run.mark = painted_box(2, editor_area);
    }
    run.bits = bitmap->bits;
    run.screen = surface();
    run.beeps = session.rejection_tones();
    run.tones = static_cast<int>(session.tones().size());
    return run;
}

}  // namespace editing_tests
