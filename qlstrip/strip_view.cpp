/*
 * Works out the QL sample that the strip shows, from a view of the editor's state. sample_of
 * narrows the font to its origin's range, sets up a QL screen with it, chooses as many codes as
 * that screen's cell width lets fit, and draws each in its own cell. The screen comes before the
 * codes because the cell width depends on mode and size. The remaining functions step the settings
 * and tell which of them lose glyph columns.
 */
#include "qlstrip/strip_view.h"

#include <algorithm>
#include <array>

#include "font/range_save.h"
#include "qlscreen/ql_text.h"
#include "qlstrip/strip_layout.h"

namespace qlstrip {

namespace {

const std::vector<std::uint8_t>& sample_text_codes() {
    static const std::vector<std::uint8_t> codes = [] {
        // A line that cannot be converted gives an empty list, and then no cells are drawn outside
        // the bitmap editor.
        auto converted = qlscreen::ql_codes_of_utf8(sample_text);
        return converted ? std::move(*converted) : std::vector<std::uint8_t>{};
    }();
    return codes;
}

}  // namespace

qlscreen::CharSize next_char_size(qlscreen::CharSize size) {
    if (size.width < 3) return {size.width + 1, size.height};
    // Width 3 wraps to 0 and turns the height over: 3,0 gives 0,1 and 3,1 gives 0,0.
    return {0, size.height == 0 ? 1 : 0};
}

qlscreen::ScreenMode other_mode(qlscreen::ScreenMode mode) {
    return mode == qlscreen::ScreenMode::mode4 ? qlscreen::ScreenMode::mode8
                                               : qlscreen::ScreenMode::mode4;
}

bool drops_right_columns(const QlSettings& settings) {
    // The model's cell widths, asked once for each mode and width: a width
    // of 6 or 12 draws glyph columns 0-5 only.
    static const auto drops = [] {
        std::array<std::array<bool, 4>, 2> table{};
        for (int mode = 0; mode < 2; ++mode)
            for (int width = 0; width < 4; ++width) {
                qlscreen::QlScreen screen(mode == 0 ? qlscreen::ScreenMode::mode4
                                                    : qlscreen::ScreenMode::mode8);
                screen.set_char_size({width, 0});
                table[static_cast<std::size_t>(mode)][static_cast<std::size_t>(width)] =
                    screen.cell_width() == 6 || screen.cell_width() == 12;
            }
        return table;
    }();
    const std::size_t mode = settings.mode == qlscreen::ScreenMode::mode4 ? 0 : 1;
    // The clamp keeps the index inside the table's four widths whatever the settings hold.
    return drops[mode][static_cast<std::size_t>(std::clamp(settings.size.width, 0, 3))];
}

namespace {

std::vector<std::uint8_t> codes_in(const StripView& view, const font::QlFont& range, int cells) {
    std::vector<std::uint8_t> codes;
    if (cells <= 0) return codes;
    codes.reserve(static_cast<std::size_t>(cells));
    if (!view.edited_code) {
        const auto& text = sample_text_codes();
        for (std::size_t i = 0; i < text.size() && codes.size() < static_cast<std::size_t>(cells);
             ++i)
            codes.push_back(text[i]);
        return codes;
    }
    // The neighbours in the range the QL file holds, wrapping at its ends,
    // so that the edited glyph stands in the middle; a code outside the
    // range among the codes next to it, as the QL shows them.
    const auto index = font::glyph_index(range, *view.edited_code);
    const int count = index ? static_cast<int>(range.glyphs.size()) : 256;
    const int at = index ? static_cast<int>(*index) : *view.edited_code;
    for (int i = 0; i < cells; ++i) {
        // In C++ the remainder of a negative number is negative or zero, hence the added count and
        // second remainder. With 96 glyphs, 48 cells and the edited glyph at place 0, cell 0 is
        // place -24, which becomes 72. A range with fewer glyphs than cells repeats its codes.
        const int place = ((at + i - cells / 2) % count + count) % count;
        codes.push_back(
            static_cast<std::uint8_t>(index ? font::code_at(range, static_cast<std::size_t>(place))
                                            : static_cast<unsigned>(place)));
    }
    return codes;
}

// MODE, CHAR_USE and CSIZE, before anything is drawn.
qlscreen::QlScreen prepared_screen(const font::QlFont& ql_font, const QlSettings& settings) {
    qlscreen::QlScreen screen(settings.mode);
    screen.use_fonts(ql_font, ql_font);
    screen.set_char_size(settings.size);
    return screen;
}

}  // namespace

Sample sample_of(const StripView& view, std::optional<std::uint8_t> only_code) {
    const font::QlFont range = font::font_in_origin_range(view.font, view.origin);
    Sample sample{{}, prepared_screen(range, view.settings)};
    qlscreen::QlScreen& screen = sample.screen;
    sample.codes = codes_in(view, range, sample_columns / screen.cell_width());
    for (std::size_t i = 0; i < sample.codes.size(); ++i) {
        if (only_code && sample.codes[i] != *only_code) continue;
        // The column comes from the cell's place in the list, not from what was drawn before, so
        // skipped codes leave their cells blank and the others stay where a full sample has them.
        if (!screen.set_cursor({.row = 0, .col = static_cast<int>(i) * screen.cell_width()})) break;
        screen.draw_char(sample.codes[i]);
    }
    return sample;
}

}  // namespace qlstrip
