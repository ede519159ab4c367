// What the QL strip shows, gathered from the editor's state: the strip is
// redrawn only when this changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "font/font_origin.h"
#include "font/ql_font.h"
#include "qlscreen/ql_screen.h"

namespace qlstrip {

// The QL's settings the sample is drawn in.
struct QlSettings {
    qlscreen::ScreenMode mode = qlscreen::ScreenMode::mode4;
    qlscreen::CharSize size;
    bool operator==(const QlSettings&) const = default;
};

// The next of the QL's eight CSIZEs: widths 0-3 at height 0, then at
// height 1, then back to 0,0.
qlscreen::CharSize next_char_size(qlscreen::CharSize size);
qlscreen::ScreenMode other_mode(qlscreen::ScreenMode mode);
// Whether the size draws only glyph columns 0-5 in the mode (widths 0 and 2:
// MODE 8 draws width 1 as 3, which keeps them).
bool drops_right_columns(const QlSettings& settings);

struct StripView {
    std::string name;  // the current file name, code page 437
    font::FontOrigin origin;
    bool unsaved = false;
    QlSettings settings;
    // The glyph in the bitmap editor, as it stands.
    std::optional<std::uint8_t> edited_code;
    font::QlGlyph edited_rows{};
    // The editor's font, the edited glyph as it stands.
    font::QlFont font;
    bool operator==(const StripView&) const = default;
};

// The line of text outside the bitmap editor (UTF-8): a Spanish pangram,
// every letter and the QL's accented ones, then the digits.
inline constexpr std::string_view sample_text =
    "El veloz murciélago hindú comía feliz cardillo y kiwi. 0123456789";

// The sample's codes and screen: the QL screen a program would leave after
// MODE, CHAR_USE of the font as the QL file it came from holds it (as both
// fonts, as the font tool's preview attaches one), CSIZE and the codes drawn
// one after another from 0,0, on the default INK 7 and PAPER 0. The codes
// are as many as fit: the edited glyph among its neighbours in the font's
// range, or else the start of a line of text. With `only_code`, the screen
// holds the cells of that code alone (the others left blank), for redrawing
// just them.
struct Sample {
    std::vector<std::uint8_t> codes;
    qlscreen::QlScreen screen;
};
Sample sample_of(const StripView& view, std::optional<std::uint8_t> only_code = std::nullopt);

}  // namespace qlstrip
