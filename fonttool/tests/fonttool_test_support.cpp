#include "fonttool/tests/fonttool_test_support.h"

#include <sys/wait.h>

#include <cstdlib>

#include "fonttool/check.h"
#include "fonttool/convert.h"
#include "fonttool/info.h"
#include "fonttool/preview.h"

namespace fonttool_test {

ToolRun run_tool(std::vector<std::string> args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    ToolRun run;
    // The verbs that read standard input; the others take the table's way.
    const auto verb_args = std::span(args).subspan(args.empty() ? 0 : 1);
    if (!args.empty() && args[0] == "convert") {
        run.status = fonttool::run_convert(verb_args, in, out, err);
    } else if (!args.empty() && args[0] == "info") {
        run.status = fonttool::run_info(verb_args, in, out, err);
    } else if (!args.empty() && args[0] == "preview") {
        run.status = fonttool::run_preview(verb_args, in, out, err);
    } else if (!args.empty() && args[0] == "check") {
        run.status = fonttool::run_check(verb_args, in, out, err);
    } else {
        run.status = fonttool::run_marbeta_font(args, out, err);
    }
    run.out = out.str();
    run.err = err.str();
    return run;
}

font::QlGlyph lopsided_glyph(unsigned code) {
    const auto c = static_cast<std::uint8_t>(code);
    std::uint8_t reversed = 0;
    for (unsigned bit = 0; bit < 8; ++bit)
        if (c & (1u << bit)) reversed = static_cast<std::uint8_t>(reversed | (0x80u >> bit));
    return {0xFF, 0x80, c, 0x80, static_cast<std::uint8_t>(c ^ 0xFF), 0x80, reversed, 0x80, 0xF0};
}

font::QlFont lopsided_font(unsigned first, unsigned last) {
    font::QlFont font;
    font.first_code = static_cast<std::uint8_t>(first);
    font.glyphs.resize(((last - first) & 0xFFu) + 1);
    for (std::size_t i = 0; i < font.glyphs.size(); ++i)
        font.glyphs[i] = lopsided_glyph(font::code_at(font, i));
    return font;
}

std::string bytes_text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

int shell(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace fonttool_test
