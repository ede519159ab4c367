// The geometry is the editor's font display, taken from its screen pixels
// with the view's top left label corner (x 280, y 104) as the origin: row
// labels in three character cells at x 0-23 on the cell rows 24 + 16 i,
// column label i at x 40 + 16 i, y 0, character 16 i + j at x 40 + 16 j,
// y 27 + 16 i.
#include "fonttool/font_chart.h"

#include <cstdio>

#include "console/display.h"
#include "editing/column_labels.h"

namespace fonttool {

namespace {

constexpr int margin = 8;
constexpr int table_left = margin + 40;
constexpr int label_top = margin;
constexpr int glyph_top = margin + 27;
constexpr int row_label_top = margin + 24;
constexpr int pitch = 16;
constexpr std::uint8_t paper = 0;
constexpr std::uint8_t label_ink = 2;  // green
constexpr std::uint8_t glyph_ink = 7;  // light grey
static_assert(table_left + 15 * pitch + 8 + margin == chart_width);
static_assert(row_label_top + 16 * pitch + margin == chart_height);

class Canvas {
public:
    Canvas(int scale) : scale_(scale) {
        image_.width = chart_width * scale;
        image_.height = chart_height * scale;
        image_.pixels.assign(
            static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height),
            paper);
    }
    // One pixel of the view, as a square of the picture.
    void plot(int x, int y, std::uint8_t colour) {
        for (int dy = 0; dy < scale_; ++dy)
            for (int dx = 0; dx < scale_; ++dx)
                image_.pixels[static_cast<std::size_t>((y * scale_ + dy) * image_.width +
                                                       x * scale_ + dx)] = colour;
    }
    // Rows of 8 pixels, bit 7 the leftmost, ink where a bit is set.
    template <typename Rows>
    void draw_rows(int x, int y, const Rows& rows, std::uint8_t ink) {
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 8; ++c)
                if (rows[r] & (0x80u >> c)) plot(x + c, y + static_cast<int>(r), ink);
    }
    platform::IndexedImage take() { return std::move(image_); }

private:
    int scale_;
    platform::IndexedImage image_;
};

// A text in the editor's 8 x 16 screen font.
void draw_text(Canvas& canvas, int x, int y, const char* text) {
    const console::ScreenFont& font = console::screen_font();
    for (; *text != '\0'; ++text, x += 8) {
        std::array<std::uint8_t, 16> rows{};
        const auto code = static_cast<unsigned char>(*text);
        for (std::size_t r = 0; r < rows.size(); ++r) rows[r] = font[code * 16u + r];
        canvas.draw_rows(x, y, rows, label_ink);
    }
}

}  // namespace

ChartPoint chart_glyph_origin(unsigned code) {
    return {table_left + pitch * static_cast<int>(code % 16),
            glyph_top + pitch * static_cast<int>(code / 16)};
}

platform::IndexedImage font_chart(const font::QlFont& font, int scale) {
    Canvas canvas(scale);
    for (int i = 0; i < 16; ++i) {
        canvas.draw_rows(table_left + pitch * i, label_top,
                         editing::column_label_glyphs[static_cast<std::size_t>(i)], label_ink);
        char label[8];
        std::snprintf(label, sizeof label, "%3d", 16 * i);
        draw_text(canvas, margin, row_label_top + pitch * i, label);
    }
    for (unsigned code = 0; code < 256; ++code)
        if (const auto glyph = font::glyph_of(font, code)) {
            const ChartPoint at = chart_glyph_origin(code);
            canvas.draw_rows(at.x, at.y, *glyph, glyph_ink);
        }
    return canvas.take();
}

}  // namespace fonttool
