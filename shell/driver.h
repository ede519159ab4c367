// The program's run from start to stop: the display, the title line, the
// insistence on a graphics screen, the main screen, and the stop.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "marbeta/version.h"

namespace shell {

// The texts of the title line.
inline constexpr std::string_view program_title = "Marbeta";
inline constexpr std::string_view program_version = marbeta::version;
inline constexpr std::string_view program_maker = "Marbeta Project";
inline constexpr std::string_view program_date = "2026";

// Draws the title line red on black, centred on page row 0.
void show_title_line(std::string_view title, std::string_view version, std::string_view maker,
                     std::string_view date);

// Runs the program; returns the exit status of a normal end (0). Without a
// graphics screen it stops with status 1 and does not return.
// `configuration_file`: the file named on the command line, if any;
// `font_file`: the font to open once the main screen is up (empty: none).
int run_program(const std::optional<std::string>& configuration_file,
                const std::string& font_file = {});

}  // namespace shell
