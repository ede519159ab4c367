// The PNG picture: decoded with libpng and compared with the font cell by
// cell at every scale, and at scale 1 with the editor's own whole-font view
// on the headless screen, pixel for pixel.
#include <gtest/gtest.h>
#include <png.h>

#include "editing/edit_menu.h"
#include "font/editor_font.h"
#include "fonttool/font_chart.h"
#include "fonttool/tests/fonttool_test_support.h"
#include "platform/host_factory.h"
#include "testing/screen_reader.h"

namespace {

using namespace fonttool_test;

// Pixels are stored row after row without padding, so pixel (x, y) is entry y * width + x. at()
// checks no bounds: a caller must keep x below width and y below height.
struct Picture {
    unsigned width = 0, height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB a pixel
    std::uint32_t at(unsigned x, unsigned y) const { return rgb[y * width + x]; }
};

// Uses libpng's simplified reader in two steps: the first reads the header and fills in the size,
// the second the pixels. Failures are reported with EXPECT because gtest's ASSERT macros can only
// be used in functions that return void.
Picture decoded(const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_NE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()), 0);
    // Must come between the two reads and before PNG_IMAGE_SIZE, which works out the buffer size
    // from the format: here three bytes a pixel, whatever the file itself holds.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> raw(PNG_IMAGE_SIZE(image));
    EXPECT_NE(png_image_finish_read(&image, nullptr, raw.data(), 0, nullptr), 0);
    Picture picture{image.width, image.height, {}};
    // Testing i + 2 against the size, rather than i against size - 2, also holds for an empty
    // buffer, where the subtraction would wrap. Bytes 00 AA 00 become 0x00AA00.
    for (std::size_t i = 0; i + 2 < raw.size(); i += 3)
        picture.rgb.push_back(std::uint32_t{raw[i]} << 16 | std::uint32_t{raw[i + 1]} << 8 |
                              raw[i + 2]);
    return picture;
}

constexpr std::uint32_t black = 0x000000, light_grey = 0xAAAAAA, green = 0x00AA00;

TEST(PngChart, EveryCellShowsItsCharacterAtEveryScale) {
    TemporaryDirectory dir("fonttool-png", MakeCurrent::yes);
    write_file("p32_fnt", bytes_text(font::ql_font_bytes(lopsided_font(32, 127))));
    // A range past 255 shows its codes from 0 on in the table's first cells.
    write_file("w200_fnt", bytes_text(font::ql_font_bytes(lopsided_font(200, 39))));
    struct Case {
        const char* file;
        unsigned scale;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        bool (*held)(unsigned code);
    };
    const Case cases[] = {
        {"p32_fnt", 1, [](unsigned code) { return code >= 32 && code <= 127; }},
        {"p32_fnt", 2, [](unsigned code) { return code >= 32 && code <= 127; }},
        {"p32_fnt", 3, [](unsigned code) { return code >= 32 && code <= 127; }},
        {"w200_fnt", 1, [](unsigned code) { return code >= 200 || code <= 39; }},
    };
    for (const Case& test : cases) {
        const unsigned scale = test.scale;
        SCOPED_TRACE(std::string(test.file) + " at scale " + std::to_string(scale));
        const ToolRun run =
            run_tool({"convert", test.file, "chart.png", "--scale", std::to_string(scale)});
        ASSERT_EQ(run.status, 0) << run.err;
        const Picture picture = decoded(read_file("chart.png"));
        // The size is asserted before any pixel is read, because the loops below index the picture
        // by the chart's dimensions.
        ASSERT_EQ(picture.width, fonttool::chart_width * scale);
        ASSERT_EQ(picture.height, fonttool::chart_height * scale);
        for (unsigned code = 0; code < 256; ++code) {
            const auto origin = fonttool::chart_glyph_origin(code);
            const bool held = test.held(code);
            // A code outside the font's range gets an empty glyph, so its whole cell must be
            // black.
            const auto glyph = held ? lopsided_glyph(code) : font::QlGlyph{};
            // The cell and the pixel row and column around it.
            for (int r = -1; r <= 9; ++r)
                for (int c = -1; c <= 8; ++c) {
                    // The range tests come first so that r = -1 never indexes the glyph and c = -1
                    // never becomes a shift count. Column 0 is bit 0x80 and column 7 is bit 0x01;
                    // the surrounding ring counts as no ink.
                    const bool ink = r >= 0 && r < 9 && c >= 0 && c < 8 &&
                                     (glyph[static_cast<std::size_t>(r)] & (0x80 >> c));
                    // Walks the scale x scale block that one font pixel becomes. At scale 3, d = 5
                    // is column 2, row 1 of the block.
                    for (unsigned d = 0; d < scale * scale; ++d) {
                        const unsigned x =
                            (static_cast<unsigned>(origin.col + c)) * scale + d % scale;
                        const unsigned y =
                            (static_cast<unsigned>(origin.row + r)) * scale + d / scale;
                        ASSERT_EQ(picture.at(x, y), ink ? light_grey : black)
                            << "code " << code << " row " << r << " column " << c;
                    }
                }
        }
    }
}

// The editor draws its whole-font view on the screen; the picture at scale
// 1 is that view, its margin aside, pixel for pixel.
TEST(PngChart, IsTheEditorsWholeFontView) {
    TemporaryDirectory dir("fonttool-png", MakeCurrent::yes);
    const auto font = lopsided_font(0, 255);
    write_file("full.qls", bytes_text(font::ql_font_bytes(font)));
    ASSERT_EQ(run_tool({"convert", "full.qls", "chart.png", "--scale", "1"}).status, 0);
    const Picture picture = decoded(read_file("chart.png"));

    // The editor takes its font from this shared image, so it is set before the menu runs.
    font::font_image = font;
    testing_support::HeadlessSession session("f");
    EXPECT_FALSE(testing_support::runs_to_its_end(editing::edit_menu));  // waits in the notice
    const platform::Surface& screen = *platform::current_surface();
    // The view's top left corner on the screen, and the picture's black border. Picture pixel (8,
    // 8) is therefore compared with screen pixel (280, 104).
    constexpr int view_x = 280, view_y = 104, margin = 8;
    std::size_t green_pixels = 0;
    for (int y = 0; y < fonttool::chart_height; ++y)
        for (int x = 0; x < fonttool::chart_width; ++x) {
            const int sx = view_x + x - margin, sy = view_y + y - margin;
            const bool in_view = x >= margin && x < fonttool::chart_width - margin && y >= margin &&
                                 y < fonttool::chart_height - margin;
            // The screen holds palette indices, which are turned into RGB for the comparison. In
            // the margin the screen is not read at all: black is expected there, whatever the
            // editor shows around its view.
            const std::uint32_t expected =
                in_view ? platform::palette_rgb[screen.at(sx, sy)] : black;
            ASSERT_EQ(picture.at(static_cast<unsigned>(x), static_cast<unsigned>(y)), expected)
                << "x " << x << " y " << y;
            green_pixels += expected == green;
        }
    EXPECT_GT(green_pixels, 500u);  // the labels are there
    // Clears the shared font image again, so that a later test in the same program does not start
    // with this font.
    font::font_image = font::blank_editor_font();
}

}  // namespace
