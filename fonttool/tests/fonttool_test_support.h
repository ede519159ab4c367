// Test support for the font tool: running a verb with its streams caught,
// lopsided fonts, and files in a temporary directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "font/ql_font.h"
#include "fonttool/verbs.h"
#include "testing/lopsided_font.h"
#include "testing/temporary_directory.h"

namespace fonttool_test {

// The temporary directory and its file helpers, in every test's reach.
using testing_support::MakeCurrent;
using testing_support::read_file;
using testing_support::TemporaryDirectory;
using testing_support::write_file;

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The whole command line after the program's name, run through the verbs
// with `input` as standard input.
ToolRun run_tool(std::vector<std::string> args, const std::string& input = "");

using testing_support::lopsided_font;
using testing_support::lopsided_glyph;

std::string bytes_text(const std::vector<std::uint8_t>& bytes);

// Runs a command through the shell; its exit status, -1 when it did not exit.
int shell(const std::string& command);

}  // namespace fonttool_test
