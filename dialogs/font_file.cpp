// The editor's native QL font file and its C-source text.
#include "dialogs/font_file.h"

#include <vector>

#include "console/text.h"
#include "font/c_text_lines.h"
#include "font/editor_font.h"

namespace dialogs {

std::string font_file_path(std::string_view directory, std::string_view name,
                           std::string_view extension) {
    return console::concat_strings({directory, fileaccess::name_with_extension(name, extension)});
}

base::Result<font::QlFont> read_font_file(platform::FileStream& stream) {
    // The format holds 2306 bytes; one more shows a file too long, and
    // nothing beyond that is ever read.
    stream.limit_reads(font::editor_font_size + 1);
    std::vector<std::uint8_t> bytes(font::editor_font_size + 1);
    bytes.resize(stream.read(bytes));
    return font::parse_editor_font(bytes);
}

base::Result<void> write_font_file(fileaccess::OpenFile& file, const font::QlFont& font,
                                   FontFormat format) {
    const std::vector<std::uint8_t> bytes = font::ql_font_bytes(font);
    if (format == FontFormat::native) {
        if (!file.stream || file.stream->write(bytes) != bytes.size())
            return base::error("the font was not written whole");
        return base::ok();
    }
    // The first line that cannot be written ends the text: its message is
    // the one error the user can act on, and the old file stays either way.
    for (const std::string& line : font::font_text_lines(bytes))
        if (auto written = fileaccess::write_line(file, line); !written) return written.error();
    return base::ok();
}

}  // namespace dialogs
