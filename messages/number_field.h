// The numeric entry field: a whole number between two limits, stepped with
// the cursor keys (by 1 and by 10), jumped to either limit or put back to its
// starting value; it is never typed.
#pragma once

#include <cstdint>

namespace messages {

// Shows the value right-aligned in `width` cells at (row, col) and steps it
// until Enter (the value shown) or Esc (the starting value); the result is
// limited to min_value..max_value either way. console::last_key tells which.
std::int16_t edit_number(std::int16_t value, std::int16_t width, std::int16_t min_value,
                         std::int16_t max_value, std::int16_t row, std::int16_t col,
                         std::uint8_t background, std::uint8_t foreground);

}  // namespace messages
