// Scrolling lists: a column with more items than rows shows a window of
// them, with a row of up arrows on top while items lie above and a row of
// down arrows at the bottom while items lie below. Up/Down move one item and
// scroll one row once the highlight passes the middle; PgUp/PgDn jump and
// re-centre; the ends do not wrap.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/layout.h"
#include "menus/list_runner.h"
#include "menus/option_list.h"

namespace menus {

// The items shown: always `height` consecutive items, 1 <= first, last <= count.
struct ListWindow {
    std::int32_t first = 1;
    std::int32_t last = 1;
};

inline constexpr std::uint8_t marker_up = 24;
inline constexpr std::uint8_t marker_down = 25;

// Runs a column list with count > height from `start` (1..count). Returns
// the item or 0 for Esc; the list stays drawn.
std::int32_t run_scrolling_list(const OptionList& list, std::int32_t start,
                                std::string_view prompt);

// The window that puts `current` in the middle as far as the ends allow.
ListWindow centre_window(const OptionList& list, std::int32_t current);

// Full redraw of the window centred on `current`.
void draw_scrolling_list(const OptionList& list, std::int32_t current, Highlight highlight);

// Fills one row of the list area with the marker character in marker_ink.
void draw_marker_row(const OptionList& list, int row, std::uint8_t marker);

// The layout of a scrolling list: the window of items on the area's rows.
// Single steps never redraw the whole window: a scroll moves the inner rows
// and draws the one item that comes into view (plus a marker row or an end
// item when the window reaches or leaves an end of the list).
class ScrollingLayout final : public ListLayout {
public:
    explicit ScrollingLayout(const OptionList& list) : list_(list) {}
    std::span<const console::KeyCode> move_keys() const override;
    std::string_view key_help() const override;
    void draw(std::int32_t current) override;
    base::CellPoint place(std::int32_t item) const override;
    bool move(console::KeyCode key, std::int32_t& current) override;
    // Marker rows show no item; a click on one is Up (the top one) or Down.
    std::int32_t item_at(base::CellPoint cell) const override;
    console::KeyCode key_at(base::CellPoint cell) const override;

private:
    void step_up(std::int32_t& current);
    void step_down(std::int32_t& current);
    void jump_to(std::int32_t item, std::int32_t& current);

    const OptionList& list_;
    ListWindow window_;
};

}  // namespace menus
