#include "fonttool/output_format.h"

#include <algorithm>
#include <cctype>

#include "fonttool/arguments.h"

namespace fonttool {

using fontformats::FileFormat;

namespace {

bool ends_in_gz(std::string_view path) {
    if (path.size() < 3) return false;
    std::string end(path.substr(path.size() - 3));
    for (char& ch : end) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return end == ".gz";
}

}  // namespace

base::Result<FileFormat> output_format(const std::string& path,
                                       const std::optional<std::string>& to,
                                       const OutputFormats& accepted) {
    const auto takes = [&](FileFormat format) {
        return std::ranges::find(accepted.formats, format) != accepted.formats.end();
    };
    // Compressed input is read, but an output is never compressed: a name
    // ending .gz would promise what the file is not.
    if (ends_in_gz(path))
        return base::error("'" + path + "': compressed output is not written; name it without .gz");
    if (to) {
        const auto format = fontformats::format_named(*to);
        if (!format || !takes(*format))
            return option_needs("--to", fontformats::format_list(accepted.formats), *to);
        return *format;
    }
    if (const auto format = fontformats::format_from_extension(path); format && takes(*format))
        return *format;
    const bool has_extension = fontformats::has_extension(path);
    if (path != "-" && !has_extension && accepted.plain_name) return *accepted.plain_name;
    // A verb that takes QL names says that the extension does not tell; one
    // that does not, which extensions it takes.
    if (path == "-")
        return base::error("writing to standard output needs " +
                           (accepted.plain_name
                                ? std::string("--to FORMAT")
                                : fontformats::format_list(accepted.formats, "--to ")));
    if (accepted.plain_name)
        return base::error("cannot tell the format of '" + path +
                           "' from its extension; give --to");
    return base::error("OUT must end in " + fontformats::format_list(accepted.formats, ".") +
                       ", not '" + path + "'; or give --to");
}

}  // namespace fonttool
