// What the benchmarks share beside the headless session: a directory of
// many font names made once per run.
#pragma once

#include <cstddef>
#include <string>

namespace bench {

// A directory (made on first use, removed at exit) holding `name_count`
// empty files whose names match *.qls, in mixed case and no order; its
// path, ending with '/'.
const std::string& many_names_directory();
inline constexpr std::size_t name_count = 100000;

}  // namespace bench
