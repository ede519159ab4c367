// The reference screens of a QL in the source tree (tests/reference/): the
// fonts, the dumps, the pictures and the scenes' settings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "font/ql_font.h"

namespace qlscreen_tests {

std::filesystem::path reference_directory();
std::vector<std::uint8_t> reference_bytes(const std::string& name);
font::QlFont reference_font(const std::string& name);

}  // namespace qlscreen_tests
