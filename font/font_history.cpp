#include "font/font_history.h"

#include <utility>
#include <vector>

#include "font/editor_font.h"

namespace font {

namespace {

// A step: what it was, and the state on the other side of it (before it
// on the undo list, after it on the redo list).
struct Step {
    std::string what;
    FontState state;
};

std::vector<Step> undo_steps;
std::vector<Step> redo_steps;

void set_font_state(FontState state) {
    font_image = std::move(state.font);
    font_origin = state.origin;
}

// Moves the last step of `from` to `to`, swapping the current state for the
// one the step kept.
std::optional<std::string> take_step(std::vector<Step>& from, std::vector<Step>& to) {
    if (from.empty()) return std::nullopt;
    Step step = std::move(from.back());
    from.pop_back();
    FontState other = current_font_state();
    set_font_state(std::move(step.state));
    to.push_back({step.what, std::move(other)});
    return step.what;
}

}  // namespace

FontState current_font_state() {
    return {font_image, font_origin};
}

void record_font_change(std::string_view what, FontState before) {
    if (before.font == font_image && before.origin == font_origin) return;
    undo_steps.push_back({std::string(what), std::move(before)});
    redo_steps.clear();
}

std::optional<std::string> undo_font_change() {
    return take_step(undo_steps, redo_steps);
}

std::optional<std::string> redo_font_change() {
    return take_step(redo_steps, undo_steps);
}

void clear_font_history() {
    undo_steps.clear();
    redo_steps.clear();
}

}  // namespace font
