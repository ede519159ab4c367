// Test support: the C compiler as the real consumer of the C text. A small
// program around an array definition is compiled and run, and what it
// writes is the array as the compiler sees it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace testing_support {

// Writes program.c in the current directory: `array_definition` (of an
// array named f, such as "unsigned char f[] = {...};") and a main that
// writes the array's bytes to a file. Compiles it with the system's C
// compiler as strict C99 with every warning an error, runs it, and returns
// the bytes; nullopt when it does not compile or does not run.
std::optional<std::string> c_array_bytes(std::string_view array_definition);

}  // namespace testing_support
