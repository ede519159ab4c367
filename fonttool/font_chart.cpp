// The view's layout is the one the editor's font display has
// (font/font_view.h), drawn here with a margin around it.
#include "fonttool/font_chart.h"

#include <cstdio>

#include "console/display.h"

namespace fonttool {

namespace {

constexpr std::uint8_t paper = 0;
constexpr std::uint8_t label_ink = 2;  // green
constexpr std::uint8_t glyph_ink = 7;  // light grey

// A point of the view as a point of the chart.
constexpr base::PixelPoint on_chart(base::PixelPoint view) {
    return {view.row + chart_margin, view.col + chart_margin};
}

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
    void draw_rows(base::PixelPoint at, const Rows& rows, std::uint8_t ink) {
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 8; ++c)
                if (rows[r] & (0x80u >> c)) plot(at.col + c, at.row + static_cast<int>(r), ink);
    }
    platform::IndexedImage take() { return std::move(image_); }

private:
    int scale_;
    platform::IndexedImage image_;
};

// A text in the editor's 8 x 16 screen font.
void draw_text(Canvas& canvas, base::PixelPoint at, const char* text) {
    const console::ScreenFont& font = console::screen_font();
    for (; *text != '\0'; ++text, at.col += 8) {
        std::array<std::uint8_t, 16> rows{};
        const auto code = static_cast<unsigned char>(*text);
        for (std::size_t r = 0; r < rows.size(); ++r) rows[r] = font[code * 16u + r];
        canvas.draw_rows(at, rows, label_ink);
    }
}

}  // namespace

base::PixelPoint chart_glyph_origin(unsigned code) {
    return on_chart(font::glyph_origin(code));
}

platform::IndexedImage font_chart(const font::QlFont& font, int scale) {
    Canvas canvas(scale);
    for (int i = 0; i < 16; ++i) {
        canvas.draw_rows(on_chart(font::column_label_origin(i)),
                         font::column_label_glyphs[static_cast<std::size_t>(i)], label_ink);
        char label[8];
        std::snprintf(label, sizeof label, "%*d", font::font_view_row_label_digits, 16 * i);
        draw_text(canvas, on_chart(font::row_label_origin(i)), label);
    }
    // By code, so that a range past 255 shows its codes 0 on in the first rows.
    for (unsigned code = 0; code < font::ql_code_count; ++code)
        if (const auto glyph = font::glyph_of(font, code))
            canvas.draw_rows(chart_glyph_origin(code), *glyph, glyph_ink);
    return canvas.take();
}

}  // namespace fonttool
