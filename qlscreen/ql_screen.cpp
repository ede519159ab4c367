#include "qlscreen/ql_screen.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace qlscreen {

namespace {

// MODE 4 cell widths for CSIZE widths 0-3; MODE 8 uses those of 2 and 3.
constexpr std::array<int, 4> cell_widths = {6, 8, 12, 16};
constexpr int cell_rows = 10;  // one blank row and the glyph's nine

}  // namespace

QlScreen::QlScreen(ScreenMode mode) : mode_(mode) {
    clear();
}

void QlScreen::set_paper(QlColour colour) {
    paper_ = colour;
    strip_ = colour;
}

void QlScreen::set_strip(QlColour colour) {
    strip_ = colour;
}

void QlScreen::set_ink(QlColour colour) {
    ink_ = colour;
}

void QlScreen::clear() {
    fill(base::PixelRect::sized(0, 0, screen_height, screen_width), paper_);
    position_.cursor = {};
    position_.pending = PendingNewline::none;
}

void QlScreen::fill_block(base::PixelRect rect, QlColour colour) {
    fill(rect, colour);
}

bool QlScreen::set_char_size(CharSize size) {
    if (size.width < 0 || size.width > 3 || size.height < 0 || size.height > 1) return false;
    char_size_ = size;
    const int excess = position_.cursor.row + cell_height() - screen_height;
    if (excess > 0) {
        scroll_up(excess);
        position_.cursor.row -= excess;
    }
    return true;
}

int QlScreen::cell_width() const {
    const int width = mode_ == ScreenMode::mode8 ? char_size_.width | 2 : char_size_.width;
    return cell_widths[static_cast<std::size_t>(width)];
}

int QlScreen::cell_height() const {
    return cell_rows * (char_size_.height + 1);
}

bool QlScreen::set_cursor(base::PixelPoint point) {
    if (mode_ == ScreenMode::mode8) point.col &= ~1;
    if (point.col < 0 || point.row < 0 || point.col >= screen_width ||
        point.row + cell_height() > screen_height)
        return false;
    position_.cursor = point;
    position_.pending = PendingNewline::none;
    return true;
}

void QlScreen::use_fonts(font::QlFont font1, font::QlFont font2) {
    font1_ = std::move(font1);
    font2_ = std::move(font2);
}

font::QlGlyph QlScreen::glyph_for(std::uint8_t code) const {
    if (auto glyph = font::glyph_of(font1_, code)) return *glyph;
    if (auto glyph = font::glyph_of(font2_, code)) return *glyph;
    if (!font2_.glyphs.empty()) return font2_.glyphs.front();
    return {};
}

void QlScreen::draw_char(std::uint8_t code) {
    const font::QlGlyph glyph = glyph_for(code);
    const int width = cell_width();
    const int row_scale = char_size_.height + 1;
    // Widths 0 and 2 (and MODE 8's 0) draw glyph columns 0-5 only.
    const int columns = (width == 6 || width == 12) ? 6 : 8;
    const int column_width = width / columns;
    for (int cell_y = 0; cell_y < cell_height(); ++cell_y) {
        const int glyph_row = cell_y / row_scale - 1;  // -1: the blank top row
        const std::uint8_t bits = glyph_row < 0 ? 0 : glyph[static_cast<std::size_t>(glyph_row)];
        for (int cell_x = 0; cell_x < width; ++cell_x) {
            const bool set = (bits & (0x80 >> (cell_x / column_width))) != 0;
            set_pixel(position_.cursor.col + cell_x, position_.cursor.row + cell_y,
                      set ? ink_ : strip_);
        }
    }
}

// Only what the last screenful of scrolling leaves can be seen: whatever a
// print drew before the window scrolled up a whole screen height since is
// gone, and so is what the screen held before. A long print (a text file of
// megabytes) is therefore run once without drawing to find where that
// begins, and drawn from there on, with the cursor as it would stand there:
// the screen comes out byte for byte as if every code had been drawn.
void QlScreen::print(std::span<const std::uint8_t> codes) {
    const auto [first, position] = last_screenful(codes);
    if (first > 0) {
        position_ = position;
    }
    for (const std::uint8_t code : codes.subspan(first)) print_code(code);
}

std::pair<std::size_t, QlScreen::PrintPosition> QlScreen::last_screenful(
    std::span<const std::uint8_t> codes) const {
    // The cursor's rules alone, on a copy that draws nothing.
    const auto counting = [this] {
        QlScreen copy(mode_);
        copy.char_size_ = char_size_;
        copy.position_ = position_;
        copy.output_ = Output::count_only;
        return copy;
    };
    QlScreen whole = counting();
    for (const std::uint8_t code : codes) whole.print_code(code);
    // The codes from `first` on must scroll a whole screen height: before
    // them, every row the screen then holds is scrolled away.
    const long long hidden_rows = whole.scrolled_rows_ - screen_height;
    if (hidden_rows < 0) return {0, {}};
    QlScreen partial = counting();
    std::size_t first = 0;
    PrintPosition position;
    for (std::size_t i = 0; i < codes.size() && partial.scrolled_rows_ <= hidden_rows; ++i) {
        first = i;
        position = partial.position_;
        partial.print_code(codes[i]);
    }
    return {first, position};
}

void QlScreen::print_code(std::uint8_t code) {
    if (code == 10) {
        // A newline already asked for by code 10 is carried out now; one
        // pending because the line was full merges with this one.
        if (position_.pending == PendingNewline::explicit_) new_line();
        position_.pending = PendingNewline::explicit_;
        position_.pending_line_height = cell_height();
        return;
    }
    if (position_.pending != PendingNewline::none ||
        position_.cursor.col + cell_width() > screen_width)
        new_line();
    if (output_ == Output::draw) draw_char(code);
    position_.cursor.col += cell_width();
    if (position_.cursor.col + cell_width() > screen_width) {
        position_.pending = PendingNewline::implicit;
        position_.pending_line_height = cell_height();
    }
}

void QlScreen::new_line() {
    // A pending newline goes down by the height of the line it ends, even
    // when a CSIZE came in between: the QL moves a line of CSIZE 1,0 down 10
    // rows, and the next character, at CSIZE 3,1, sits there.
    const int line_height =
        position_.pending == PendingNewline::none ? cell_height() : position_.pending_line_height;
    position_.cursor.col = 0;
    position_.pending = PendingNewline::none;
    if (position_.cursor.row + line_height + cell_height() > screen_height) {
        scroll_up(line_height);
        // A cell taller than the line it follows may still pass the bottom.
        const int excess = position_.cursor.row + cell_height() - screen_height;
        if (excess > 0) {
            scroll_up(excess);
            position_.cursor.row -= excess;
        }
    } else {
        position_.cursor.row += line_height;
    }
}

void QlScreen::scroll_up(int rows) {
    rows = std::min(rows, screen_height);
    if (output_ == Output::count_only) {
        scrolled_rows_ += rows;
        return;
    }
    const std::size_t moved = static_cast<std::size_t>(screen_height - rows) * screen_row_bytes;
    std::memmove(memory_.data(), memory_.data() + static_cast<std::size_t>(rows) * screen_row_bytes,
                 moved);
    fill(base::PixelRect::sized(screen_height - rows, 0, rows, screen_width), paper_);
}

void QlScreen::fill(base::PixelRect rect, QlColour colour) {
    rect = rect.intersect(base::PixelRect::sized(0, 0, screen_height, screen_width));
    if (rect.empty()) return;
    if (rect.left == 0 && rect.right == screen_width - 1) {
        // Whole rows (CLS, scrolling): every word of them holds the same
        // pair of bytes.
        const auto c = static_cast<unsigned>(colour);
        const bool green = c & 4, red = c & 2, blue = c & 1;
        const bool mode4 = mode_ == ScreenMode::mode4;
        const auto even = static_cast<std::uint8_t>(green ? (mode4 ? 0xFF : 0xAA) : 0);
        const auto odd = static_cast<std::uint8_t>(mode4 ? (red ? 0xFF : 0)
                                                         : (red ? 0xAA : 0) | (blue ? 0x55 : 0));
        for (int y = rect.top; y <= rect.bottom; ++y) {
            auto* row = memory_.data() + static_cast<std::size_t>(y) * screen_row_bytes;
            for (int i = 0; i < screen_row_bytes; i += 2) {
                row[i] = even;
                row[i + 1] = odd;
            }
        }
        return;
    }
    for (int y = rect.top; y <= rect.bottom; ++y)
        for (int x = rect.left; x <= rect.right; ++x) set_pixel(x, y, colour);
}

// MODE 4: a big-endian word holds 8 pixels, the even byte their green bits
// and the odd byte their red bits, bit 7 the leftmost. MODE 8: a word holds
// 4 pixels as bit pairs from the left, green and flash in the even byte,
// red and blue in the odd byte.
void QlScreen::set_pixel(int x, int y, QlColour colour) {
    if (x < 0 || y < 0 || x >= screen_width || y >= screen_height) return;
    const auto c = static_cast<unsigned>(colour);
    const unsigned green = (c >> 2) & 1, red = (c >> 1) & 1, blue = c & 1;
    unsigned mask_even, mask_odd, even, odd;
    std::size_t offset = static_cast<std::size_t>(y) * screen_row_bytes;
    if (mode_ == ScreenMode::mode4) {
        offset += static_cast<std::size_t>(x / 8) * 2;
        const unsigned bit = 0x80u >> (x % 8);
        mask_even = mask_odd = bit;
        even = green ? bit : 0;
        odd = red ? bit : 0;
    } else {
        const int pixel8 = x / 2;
        offset += static_cast<std::size_t>(pixel8 / 4) * 2;
        const int shift = 6 - 2 * (pixel8 % 4);
        mask_even = mask_odd = 3u << shift;
        even = green << (shift + 1);  // the flash bit stays clear
        odd = (red << (shift + 1)) | (blue << shift);
    }
    memory_[offset] = static_cast<std::uint8_t>((memory_[offset] & ~mask_even) | even);
    memory_[offset + 1] = static_cast<std::uint8_t>((memory_[offset + 1] & ~mask_odd) | odd);
}

QlColour QlScreen::pixel(base::PixelPoint point) const {
    if (point.col < 0 || point.row < 0 || point.col >= screen_width || point.row >= screen_height)
        return QlColour::black;
    std::size_t offset = static_cast<std::size_t>(point.row) * screen_row_bytes;
    if (mode_ == ScreenMode::mode4) {
        offset += static_cast<std::size_t>(point.col / 8) * 2;
        const unsigned bit = 0x80u >> (point.col % 8);
        const bool green = (memory_[offset] & bit) != 0;
        const bool red = (memory_[offset + 1] & bit) != 0;
        if (green && red) return QlColour::white;
        return green ? QlColour::green : red ? QlColour::red : QlColour::black;
    }
    const int pixel8 = point.col / 2;
    offset += static_cast<std::size_t>(pixel8 / 4) * 2;
    const int shift = 6 - 2 * (pixel8 % 4);
    const unsigned green = (memory_[offset] >> (shift + 1)) & 1;
    const unsigned red = (memory_[offset + 1] >> (shift + 1)) & 1;
    const unsigned blue = (memory_[offset + 1] >> shift) & 1;
    return static_cast<QlColour>(4 * green + 2 * red + blue);
}

}  // namespace qlscreen
