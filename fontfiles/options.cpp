/*
 * Gives the two shared option flags their one definition, both off.
 */
#include "fontfiles/options.h"

namespace fontfiles {

std::uint8_t show_full_font = 0;
std::uint8_t sort_file_names = 0;

}  // namespace fontfiles
