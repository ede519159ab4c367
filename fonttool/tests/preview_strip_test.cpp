// The editor's QL strip against the font tool's preview: the real editor
// run headless on a font, its screenshots taken in every CSIZE and MODE
// (F6 and F7), and `marbeta-font preview` of the same font, text and
// settings; the strip's QL pixels, at its factors, are the preview's.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "console/colour.h"
#include "images/png_image.h"
#include "qlscreen/ql_picture.h"
#include "qlscreen/ql_text.h"
#include "qlscreen/tests/support/reference_files.h"
#include "qlstrip/strip_drawing.h"
#include "qlstrip/strip_layout.h"
#include "testing/temporary_directory.h"

namespace {

using qlscreen::CharSize;
using qlscreen::ScreenMode;
using testing_support::MakeCurrent;
using testing_support::read_file;
using testing_support::TemporaryDirectory;
using testing_support::write_file;

int status_of(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The first `count` characters of a UTF-8 text.
std::string first_characters(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < count && at < text.size(); ++n) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return std::string(text.substr(0, at));
}

// The QL colour a preview pixel shows.
std::optional<qlscreen::QlColour> ql_colour_of(const platform::RgbImage& picture, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 3;
    for (int c = 0; c < qlscreen::ql_colour_count; ++c) {
        const auto rgb = qlscreen::colour_rgb(static_cast<qlscreen::QlColour>(c));
        if (picture.rgb[at] == rgb[0] && picture.rgb[at + 1] == rgb[1] &&
            picture.rgb[at + 2] == rgb[2])
            return static_cast<qlscreen::QlColour>(c);
    }
    return std::nullopt;
}

// The first QL pixel of the sample where the screenshot differs from the
// preview, or nothing.
std::string mismatch(const platform::Surface& shot, const platform::RgbImage& preview,
                     int cell_rows) {
    const int top = qlstrip::sample_top(cell_rows);
    for (int y = 0; y < cell_rows; ++y)
        for (int x = 0; x < qlstrip::sample_columns; ++x) {
            const auto colour = ql_colour_of(preview, x, y);
            if (!colour) return "a colour the QL lacks in the preview";
            const auto want = console::palette_index(qlstrip::screen_colour(*colour));
            for (int dy = 0; dy < qlstrip::ql_row_pixels; ++dy)
                if (shot.at(qlstrip::sample_left + x, top + y * qlstrip::ql_row_pixels + dy) !=
                    want)
                    return "QL pixel " + std::to_string(x) + "," + std::to_string(y);
        }
    return {};
}

// The whole font, one of codes 32-127 and one whose range runs past 255 on
// to 0 (200-39): the strip draws the range the file holds, as the QL has it.
class PreviewStrip : public ::testing::TestWithParam<const char*> {};

TEST_P(PreviewStrip, TheEditorsStripShowsWhatThePreviewDrawsInEverySetting) {
    const char* editor = std::getenv("MARBETA_BINARY");
    ASSERT_NE(editor, nullptr) << "MARBETA_BINARY is not set";
    TemporaryDirectory dir("strip", MakeCurrent::yes);
    const std::string font = GetParam();
    write_file(font, read_file(qlscreen_tests::reference_directory() / font));
    // The notice of the font read goes with Space; then a shot in each of
    // the eight sizes in MODE 4, F7, and the eight in MODE 8.
    struct Shot {
        ScreenMode mode;
        CharSize size;
    };
    std::vector<Shot> shots;
    std::string keys = "<Space>";
    for (const ScreenMode mode : {ScreenMode::mode4, ScreenMode::mode8}) {
        for (int height = 0; height <= 1; ++height)
            for (int width = 0; width <= 3; ++width) {
                keys += "<shot:" + std::to_string(shots.size()) + ".png><F6>";
                shots.push_back({mode, {width, height}});
            }
        keys += "<F7>";
    }
    write_file("keys.txt", keys);
    ASSERT_EQ(status_of("'" + std::string(editor) + "' --headless --keys keys.txt --font " + font +
                        " >/dev/null 2>&1"),
              3);  // the keys ran out on the main bar
    const auto text = qlscreen::ql_codes_of_utf8(qlstrip::sample_text);
    ASSERT_TRUE(text);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const Shot& s = shots[i];
        SCOPED_TRACE(qlstrip::csize_text(s.size) + " " + qlstrip::mode_text(s.mode));
        qlscreen::QlScreen sizing(s.mode);
        sizing.set_char_size(s.size);
        const auto cells = static_cast<std::size_t>(qlstrip::sample_columns / sizing.cell_width());
        ASSERT_LE(cells, text->size());
        const std::string preview =
            std::string(MARBETA_FONT_BINARY) + " preview " + font + " preview.png --text '" +
            first_characters(qlstrip::sample_text, cells) + "' --mode " +
            (s.mode == ScreenMode::mode4 ? "4" : "8") + " --csize " + std::to_string(s.size.width) +
            "," + std::to_string(s.size.height);
        ASSERT_EQ(status_of(preview), 0);
        const std::string bytes = read_file(dir.path() / "preview.png");
        const auto picture =
            platform::decode_png(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        ASSERT_TRUE(picture);
        const auto shot = platform::read_png((dir.path() / (std::to_string(i) + ".png")).string());
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(mismatch(*shot, *picture, sizing.cell_height()), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, PreviewStrip, ::testing::Values("FULL.qls", "P32.qls", "W200.qls"));

}  // namespace
