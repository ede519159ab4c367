// The options dialogue. Choosing an entry flips its option at once and the
// menu comes back on the same entry with the values redrawn; the two values
// of a row have the same length so the new one covers the old.
#include "shell/options_menu.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "console/display.h"
#include "menus/panel.h"
#include "menus/vertical_menu.h"
#include "shell/user_options.h"

namespace shell {
namespace {

// The panel at the work area's top right; the entries in its first columns,
// each value from column 10 of the panel.
constexpr menus::Panel options_panel = {.area = {4, 59, 8, 79}};
constexpr int entries_right = options_panel.area.left + 9;
constexpr int value_column = 9;

}  // namespace

void options_menu() {
    const auto& rows = user_options();
    std::array<std::string_view, user_option_count> entries;
    for (std::size_t i = 0; i < rows.size(); ++i) entries[i] = rows[i].entry;
    const base::CellRect inside = options_panel.area.inner();
    menus::draw_panel(options_panel, {});
    std::int32_t choice = 1;
    for (;;) {
        console::set_background(console::Colour::black);
        console::set_foreground(console::Colour::green);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            console::move_to(inside.top + static_cast<int>(i), inside.left + value_column);
            console::put_text(*rows[i].flag ? rows[i].when_on : rows[i].when_off);
        }
        choice = menus::vertical_menu({inside.top, inside.left, inside.bottom, entries_right},
                                      entries, choice);
        if (choice < 1 || choice > static_cast<std::int32_t>(rows.size())) break;
        std::uint8_t& flag = *rows[static_cast<std::size_t>(choice - 1)].flag;
        flag = flag == 0 ? 1 : 0;
    }
    // The panel's area is left as it is; the main loop clears the work area.
}

}  // namespace shell
