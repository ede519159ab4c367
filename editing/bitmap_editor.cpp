// The interactive pixel editor.
#include "editing/bitmap_editor.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <vector>

#include "console/keyboard.h"
#include "console/mouse_keys.h"
#include "messages/message_line.h"
#include "qlstrip/ql_strip.h"
#include "text/cp437.h"

namespace editing {

namespace {

using console::Colour;

constexpr Colour set_pixel_colour = Colour::light_grey;
constexpr Colour clear_pixel_colour = Colour::black;
constexpr Colour mark_colour = Colour::green;

constexpr console::KeyCode editor_keys[] = {console::key_left,
                                            console::key_right,
                                            console::key_up,
                                            console::key_down,
                                            console::key_home,
                                            console::key_end,
                                            console::key_pgdn,
                                            console::key_pgup,
                                            console::key_enter,
                                            console::key_esc,
                                            console::key_space,
                                            console::key_f3,
                                            console::key_f4,
                                            console::key_f5,
                                            console::key_ctrl_z,
                                            console::key_ctrl_y,
                                            0};

bool is_movement_key(console::KeyCode key) {
    switch (key) {
        case console::key_left:
        case console::key_right:
        case console::key_up:
        case console::key_down:
        case console::key_home:
        case console::key_end:
        case console::key_pgup:
        case console::key_pgdn:
            return true;
        default:
            return false;
    }
}

// Where a movement key takes the cursor; movement never wraps.
base::CellPoint moved(const BitmapBuffer& bitmap, base::CellPoint at, console::KeyCode key) {
    base::CellPoint next = at;
    switch (key) {
        case console::key_home:
            next.col = 0;
            break;
        case console::key_end:
            next.col = bitmap.width - 1;
            break;
        case console::key_left:
            if (at.col > 0) next.col = at.col - 1;
            break;
        case console::key_right:
            if (at.col < bitmap.width - 1) next.col = at.col + 1;
            break;
        case console::key_pgup:
            next.row = 0;
            break;
        case console::key_pgdn:
            next.row = bitmap.height - 1;
            break;
        case console::key_up:
            if (at.row > 0) next.row = at.row - 1;
            break;
        case console::key_down:
            if (at.row < bitmap.height - 1) next.row = at.row + 1;
            break;
        default:
            break;
    }
    return next;
}

// Space, F3, F4 and F5: the commands that change the image.
void apply_image_command(BitmapBuffer& bitmap, Viewport& v, console::KeyCode key,
                         const std::vector<std::uint8_t>& at_entry, base::CellPoint cursor,
                         float cell_w, float cell_h) {
    switch (key) {
        case console::key_space:
            bitmap_set_pixel(bitmap, cursor.row, cursor.col,
                             bitmap_pixel(bitmap, cursor.row, cursor.col) ? 0 : 1);
            return;
        case console::key_f3:
            bitmap_invert(bitmap);
            break;
        case console::key_f4:
            bitmap.bits = at_entry;
            break;
        case console::key_f5:
            std::ranges::fill(bitmap.bits, std::uint8_t{0});
            break;
        default:
            return;
    }
    draw_bitmap_cells(bitmap, v, cell_w, cell_h);
}

// The changes made to the image since entry, each undone and redone whole:
// a flip, F3, F4, F5, or all the flips of one mouse stroke.
class ImageHistory {
public:
    // Records a change from `before`; one from the mouse stroke `stroke`
    // that made the last step joins that step.
    void record(std::vector<std::uint8_t> before, std::optional<unsigned> stroke) {
        redo_.clear();
        if (stroke && stroke == last_stroke_) return;
        undo_.push_back(std::move(before));
        last_stroke_ = stroke;
    }
    // Takes the image back one step, or forward one undone; false when
    // there is none.
    bool undo(std::vector<std::uint8_t>& bits) { return step(undo_, redo_, bits); }
    bool redo(std::vector<std::uint8_t>& bits) { return step(redo_, undo_, bits); }

private:
    bool step(std::vector<std::vector<std::uint8_t>>& from,
              std::vector<std::vector<std::uint8_t>>& to, std::vector<std::uint8_t>& bits) {
        last_stroke_.reset();
        if (from.empty()) return false;
        to.push_back(std::move(bits));
        bits = std::move(from.back());
        from.pop_back();
        return true;
    }

    std::vector<std::vector<std::uint8_t>> undo_;  // the image before each step
    std::vector<std::vector<std::uint8_t>> redo_;  // the image after each step undone
    std::optional<unsigned> last_stroke_;
};

// The cell a screen pixel shows, if any. Neighbouring cells share their
// edge pixel, which shows the later-painted cell: the one on the right or below.
std::optional<base::CellPoint> cell_at(const BitmapBuffer& bitmap, const Viewport& v, float cell_w,
                                       float cell_h, int x, int y) {
    if (!v.area.contains({.row = y, .col = x})) return std::nullopt;
    const int area_x = x - v.area.left;
    const int area_y = y - v.area.top;
    base::CellPoint cell{-1, -1};
    for (std::int32_t col = 0; col < bitmap.width; ++col)
        if (world_to_pixel(v, static_cast<float>(col) * cell_w, 0.0f).col <= area_x) cell.col = col;
    for (std::int32_t row = 0; row < bitmap.height; ++row)
        if (world_to_pixel(v, 0.0f, static_cast<float>(row) * cell_h).row <= area_y) cell.row = row;
    if (cell.row < 0 || cell.col < 0) return std::nullopt;
    return cell;
}

// The arrow keys that take the mark from `from` to `to`.
void append_moves(std::vector<console::KeyCode>& keys, base::CellPoint from, base::CellPoint to) {
    for (; from.col < to.col; ++from.col) keys.push_back(console::key_right);
    for (; from.col > to.col; --from.col) keys.push_back(console::key_left);
    for (; from.row < to.row; ++from.row) keys.push_back(console::key_down);
    for (; from.row > to.row; --from.row) keys.push_back(console::key_up);
}

// The mouse in the editor. A press on a cell moves the mark there and flips
// the pixel, as the arrow keys and Space do, and starts a stroke; while the
// button is held, every cell the pointer passes is moved to and set to the
// value the first cell took, flipped only where it differs. The pointer's
// path between two motion reports is taken as the straight line of pixels
// between them, so a fast stroke leaves no gaps and passes the same cells a
// slow one would.
class EditorMouse {
public:
    EditorMouse(const BitmapBuffer& bitmap, const Viewport& v, float cell_w, float cell_h,
                const base::CellPoint& cursor)
        : bitmap_(bitmap), v_(v), cell_w_(cell_w), cell_h_(cell_h), cursor_(cursor) {}

    std::vector<console::KeyCode> keys_for(const console::PointerAction& action) {
        using Kind = console::PointerAction::Kind;
        std::vector<console::KeyCode> keys;
        position_after_keys_ = cursor_;
        flipped_.clear();
        switch (action.kind) {
            case Kind::press: {
                stroking_ = false;
                ++stroke_;
                const auto cell = cell_at(bitmap_, v_, cell_w_, cell_h_, action.x, action.y);
                if (!cell) break;
                append_moves(keys, cursor_, *cell);
                keys.push_back(console::key_space);
                stroking_ = true;
                stroke_value_ = bitmap_pixel(bitmap_, cell->row, cell->col) ? 0 : 1;
                last_cell_ = *cell;
                last_x_ = action.x;
                last_y_ = action.y;
                break;
            }
            case Kind::motion:
                if (!stroking_) break;
                follow_line(keys, action.x, action.y);
                break;
            case Kind::release:
                stroking_ = false;
                break;
            default:
                break;
        }
        // The keys are handled before the next action is translated.
        keys_left_ = keys.size();
        return keys;
    }

    // The stroke the key just read came from; nothing for a typed key.
    std::optional<unsigned> take_key_stroke() {
        if (keys_left_ == 0) return std::nullopt;
        --keys_left_;
        return stroke_;
    }

private:
    // Walks the pixels from the last position (left out) to (x, y) and
    // visits each new cell met; pixels off the cells are passed over.
    void follow_line(std::vector<console::KeyCode>& keys, int x, int y) {
        const int dx = std::abs(x - last_x_);
        const int dy = -std::abs(y - last_y_);
        const int step_x = last_x_ < x ? 1 : -1;
        const int step_y = last_y_ < y ? 1 : -1;
        int error = dx + dy;
        while (last_x_ != x || last_y_ != y) {
            const int doubled = 2 * error;
            if (doubled >= dy) {
                error += dy;
                last_x_ += step_x;
            }
            if (doubled <= dx) {
                error += dx;
                last_y_ += step_y;
            }
            const auto cell = cell_at(bitmap_, v_, cell_w_, cell_h_, last_x_, last_y_);
            if (!cell || *cell == last_cell_) continue;
            last_cell_ = *cell;
            visit(keys, *cell);
        }
    }

    // Moves to the cell and sets it to the stroke's value.
    void visit(std::vector<console::KeyCode>& keys, base::CellPoint cell) {
        append_moves(keys, position_after_keys_, cell);
        position_after_keys_ = cell;
        if (pixel_after_keys(cell) != stroke_value_) {
            keys.push_back(console::key_space);
            flipped_.push_back(cell);
        }
    }

    std::uint8_t pixel_after_keys(base::CellPoint cell) const {
        std::uint8_t value = bitmap_pixel(bitmap_, cell.row, cell.col) ? 1 : 0;
        for (const base::CellPoint flipped : flipped_)
            if (flipped == cell) value ^= 1;
        return value;
    }

    const BitmapBuffer& bitmap_;
    const Viewport& v_;
    float cell_w_;
    float cell_h_;
    const base::CellPoint& cursor_;
    bool stroking_ = false;
    unsigned stroke_ = 0;        // counts the strokes begun
    std::size_t keys_left_ = 0;  // of the last translation, not yet read
    std::uint8_t stroke_value_ = 0;
    base::CellPoint last_cell_;  // the cell the stroke is on
    int last_x_ = 0;             // the pointer's last screen pixel
    int last_y_ = 0;
    // Within one translation: where the keys so far leave the mark, and the
    // cells they flip (the image changes only as the keys are handled).
    base::CellPoint position_after_keys_;
    std::vector<base::CellPoint> flipped_;
};

}  // namespace

void draw_bitmap_cell(const BitmapBuffer& bitmap, Viewport& v, std::int32_t row, std::int32_t col,
                      float cell_w, float cell_h) {
    // Each corner is stored as a float when computed, the far one from the
    // stored near one, so neighbouring cells share their edge exactly.
    const float x1 = static_cast<float>(col) * cell_w;
    const float y1 = static_cast<float>(row) * cell_h;
    const float x2 = x1 + cell_w;
    const float y2 = y1 + cell_h;
    const Colour colour = bitmap_pixel(bitmap, row, col) ? set_pixel_colour : clear_pixel_colour;
    fill_world_rect(v, {x1, y1, x2, y2}, colour);
}

void draw_bitmap_cells(const BitmapBuffer& bitmap, Viewport& v, float cell_w, float cell_h) {
    for (std::int32_t row = 0; row < bitmap.height; ++row)
        for (std::int32_t col = 0; col < bitmap.width; ++col)
            draw_bitmap_cell(bitmap, v, row, col, cell_w, cell_h);
}

void draw_cell_mark(Viewport& v, std::int32_t row, std::int32_t col, float cell_w, float cell_h,
                    float mark_w, float mark_h) {
    const float x1 = static_cast<float>(col) * cell_w + mark_w;
    const float y1 = static_cast<float>(row) * cell_h + mark_h;
    const float x2 = x1 + mark_w;
    const float y2 = y1 + mark_h;
    fill_world_rect(v, {x1, y1, x2, y2}, mark_colour);
}

bool edit_bitmap(BitmapBuffer& bitmap, Viewport& v) {
    // 1000 world units each way, y growing downward.
    viewport_set_window(v, {.x_extent = 1000.0f, .y_extent = -1000.0f});
    const float cell_w = std::fabs(v.window.x_extent) / static_cast<float>(bitmap.width);
    const float cell_h = std::fabs(v.window.y_extent) / static_cast<float>(bitmap.height);
    const auto mark_w = static_cast<float>(cell_w / 3.0);
    const auto mark_h = static_cast<float>(cell_h / 3.0);
    draw_bitmap_cells(bitmap, v, cell_w, cell_h);

    // The one allocation failure with a message of its own: the editor does
    // not start, and the dialogue around it goes on.
    std::vector<std::uint8_t> at_entry;
    try {
        at_entry = bitmap.bits;
    } catch (const std::bad_alloc&) {
        messages::show_error("No hay memoria para la edición"_cp437);
        return false;
    }
    messages::show_key_help(
        "CURSOR, INICIO, FIN, AVPAG, REPAG: mueve marca. ESPACIO: cambia color."_cp437,
        "ENTER: termina. ESC: anula. F3: invierte. F4: original. F5: borra."_cp437);

    base::CellPoint cursor;
    EditorMouse mouse_strokes(bitmap, v, cell_w, cell_h, cursor);
    console::MouseKeys mouse(
        [&](const console::PointerAction& action) { return mouse_strokes.keys_for(action); });
    // F6 and F7 change the QL strip's CSIZE and MODE while the editor waits.
    const qlstrip::StripKeys strip_keys;
    ImageHistory history;
    bool finished = false;
    bool accepted = false;
    while (!finished) {
        draw_cell_mark(v, cursor.row, cursor.col, cell_w, cell_h, mark_w, mark_h);
        const console::KeyCode key = mouse.wait_for_key_in(editor_keys);
        const std::optional<unsigned> stroke = mouse_strokes.take_key_stroke();
        if (key == console::key_ctrl_z || key == console::key_ctrl_y) {
            if (key == console::key_ctrl_z ? history.undo(bitmap.bits) : history.redo(bitmap.bits))
                draw_bitmap_cells(bitmap, v, cell_w, cell_h);
            else
                console::reject_key();  // nothing left to undo or redo
            continue;
        }
        const base::CellPoint next = moved(bitmap, cursor, key);
        if (is_movement_key(key) && next == cursor) {
            console::reject_key();  // nothing to move to: no repaint, the mark stays
            continue;
        }
        if (key == console::key_enter) finished = accepted = true;
        if (key == console::key_esc) finished = true;
        std::vector<std::uint8_t> before = bitmap.bits;
        apply_image_command(bitmap, v, key, at_entry, cursor, cell_w, cell_h);
        if (bitmap.bits != before) history.record(std::move(before), stroke);
        // The QL strip's sample follows every change of the glyph.
        qlstrip::refresh_strip();
        // Removes the mark (and shows a toggled pixel) before the cursor moves on.
        draw_bitmap_cell(bitmap, v, cursor.row, cursor.col, cell_w, cell_h);
        cursor = next;
    }
    // The screen keeps showing the cells as they were before the undo.
    if (!accepted) bitmap.bits = at_entry;
    messages::clear_message_line();
    return accepted;
}

}  // namespace editing
