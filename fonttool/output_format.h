// The format an output is written in, told the same way by every verb
// that writes one: --to when given, else the name's extension in any case,
// else (for the verbs that write QL fonts) a QL name without extension.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "base/result.h"
#include "fontformats/file_format.h"

namespace fonttool {

struct OutputFormats {
    std::span<const fontformats::FileFormat> formats;  // what the verb writes
    // The format of a name without an extension (a QL name such as
    // back_fnt), when the verb takes such names.
    std::optional<fontformats::FileFormat> plain_name;
};

// The format to write `path` in ("-" is standard output, which needs
// --to), `to` being the value of --to when it was given. An error for a
// compressed name (.gz: an output is never compressed), a --to or an
// extension that is not among the verb's formats.
base::Result<fontformats::FileFormat> output_format(const std::string& path,
                                                    const std::optional<std::string>& to,
                                                    const OutputFormats& accepted);

}  // namespace fonttool
