// The numeric entry field: a whole number between two limits, stepped with
// the cursor keys (by 1 and by 10), jumped to either limit or put back to its
// starting value; it is never typed.
#pragma once

#include <cstdint>

#include "console/colour.h"
#include "console/layout.h"

namespace messages {

// Where the field stands, how wide it is and what it allows.
struct NumberField {
    base::CellPoint at;      // the field's first cell
    std::int16_t width = 1;  // cells; the value is right-aligned in them
    std::int16_t min_value = 0;
    std::int16_t max_value = 0;
    console::Colour paper = console::Colour::black;
    console::Colour ink = console::Colour::light_grey;
};

// What the field gave and how it ended.
struct NumberEntry {
    std::int16_t value = 0;  // shown at Enter; the starting value at Esc; within the limits
    bool accepted = false;   // true for Enter, false for Esc
    bool operator==(const NumberEntry&) const = default;
};

// Shows the value and steps it until Enter or Esc.
NumberEntry edit_number(std::int16_t value, const NumberField& field);

}  // namespace messages
