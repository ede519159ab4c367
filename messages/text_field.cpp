// The text entry field. It polls the keyboard instead of blocking so that it
// can follow Caps Lock while nothing is typed; a poll that finds no key
// sleeps until a key or a change of the lock arrives, so the loop never spins.
#include "messages/text_field.h"

#include <algorithm>
#include <vector>

#include "console/display.h"
#include "console/keyboard.h"
#include "console/text.h"
#include "messages/message_line.h"
#include "text/cp437.h"

namespace messages {
namespace {

using console::Colour;
using console::message_prompt_row, console::message_text_row;

// Column 70 holds the vertical rule and the two indicators start right after it. Each indicator
// word fills nine cells, 71 to 79.
constexpr int rule_column = 70;
constexpr int indicator_column = 71;

// The keys the field answers to, passed to every poll: the editing keys and the character codes 32
// to 254. A key given a new case in act_on_key must be added here too, or the poll is never asked
// for it.
std::vector<console::KeyCode> field_keys() {
    using namespace console;
    std::vector<KeyCode> keys = {key_enter, key_esc,       key_left, key_right, key_home, key_end,
                                 key_ins,   key_backspace, key_del,  key_f4,    key_f5};
    for (KeyCode ch = 32; ch <= 254; ++ch) keys.push_back(ch);
    return keys;
}

// Both words are nine characters long, the shorter one padded with a space, so that either fully
// covers the other.
void show_insert_indicator(bool insert) {
    console::set_background(Colour::green);
    console::set_foreground(Colour::black);
    console::move_to(message_text_row, indicator_column);
    console::put_text(insert ? "Insertar " : "Sustituir");
}

void show_caps_indicator(bool caps_on) {
    console::set_background(caps_on ? Colour::red : Colour::green);
    console::set_foreground(Colour::black);
    console::move_to(message_prompt_row, indicator_column);
    console::put_text(caps_on ? "MAYUSCULA"_cp437 : "minúscula"_cp437);
}

// The field being edited: the text, the cursor and the geometry.
struct Field {
    // One byte per cell, so an index into the text is also a column offset within the field.
    std::string text;
    // Stays within 0 and last_cell(). It equals text.size() when the cursor stands on the free
    // cell after the text.
    std::size_t position = 0;
    // Must be at least 1: last_cell() subtracts from an unsigned value and would wrap around at 0.
    std::size_t max_length = 1;
    base::CellPoint at;
    Colour paper = Colour::black;
    Colour ink = Colour::light_grey;
    bool insert = true;

    bool char_at_position() const { return position < text.size(); }
    std::size_t last_cell() const { return max_length - 1; }
};

// Clears all the cells before writing, so a shortened text leaves no old characters behind and the
// previous cursor block disappears.
void draw_field(const Field& field) {
    console::set_background(field.paper);
    console::set_foreground(field.ink);
    console::fill_cells(field.paper,
                        console::page_row(field.at.row, field.at.col,
                                          field.at.col + static_cast<int>(field.max_length) - 1));
    console::move_to(field.at.row, field.at.col);
    console::put_text(field.text);
}

// Swaps paper and ink for one cell. It draws over the field, so it has to come after draw_field.
void draw_cursor(const Field& field) {
    console::set_background(field.ink);
    console::set_foreground(field.paper);
    console::move_to(field.at.row, field.at.col + static_cast<int>(field.position));
    console::put_char(field.char_at_position()
                          ? static_cast<std::uint8_t>(field.text[field.position])
                          : std::uint8_t{' '});
}

// Typing inserts or overwrites at the cursor; a full text loses its last
// character in insert mode, and the cursor never leaves the last cell.
void type_char(Field& field, char ch) {
    if (field.char_at_position()) {
        // With max_length 5, typing X at position 1 of "abcde" gives "aXbcd" and moves the cursor
        // to 2.
        if (field.insert) console::open_gap_at(field.text, field.position, field.max_length);
        field.text[field.position] = ch;
    } else {
        field.text.push_back(ch);
    }
    if (field.text.size() > field.max_length) field.text.resize(field.max_length);
    // In a full field the cursor stays on the last cell, so each further character replaces the
    // last one.
    field.position = std::min(field.position + 1, field.last_cell());
}

// Applies one key to the field; apart from the insert indicator, drawing is left to the caller.
// Keys without a case, such as Enter, reach the default, whose range check admits only character
// codes to the text.
void act_on_key(Field& field, console::KeyCode key, std::string_view initial) {
    using namespace console;
    switch (key) {
        case key_esc:
        case key_f4:
            // Esc restores the text as well, so that the last redraw before edit_text returns
            // shows the original.
            field.text.assign(initial);
            if (key == key_f4) field.position = 0;
            break;
        case key_left:
            if (field.position > 0) --field.position;
            break;
        case key_right:
            // The cursor may step onto the free cell after the text but not out of the field: with
            // max_length 5 it stops at 3 for "abc" and at 4 for "abcde".
            if (field.char_at_position() && field.position + 1 < field.max_length) ++field.position;
            break;
        case key_home:
            field.position = 0;
            break;
        case key_end:
            field.position = std::min(field.text.size(), field.last_cell());
            break;
        case key_ins:
            field.insert = !field.insert;
            show_insert_indicator(field.insert);
            break;
        case key_backspace:
            if (field.position > 0) --field.position;
            if (field.char_at_position()) delete_char_at(field.text, field.position);
            break;
        case key_del:
            if (field.char_at_position()) delete_char_at(field.text, field.position);
            break;
        case key_f5:
            field.text.clear();
            field.position = 0;
            break;
        default:
            if (key >= 32 && key <= 254) type_char(field, static_cast<char>(key));
            break;
    }
}

}  // namespace

// The two tests are independent: a single cell gets both characters, the vertical one last, and a
// rectangle wider and taller than one cell draws nothing.
void draw_rule(console::FrameLine style, const base::CellRect& cells, Colour paper, Colour ink) {
    const std::uint8_t horizontal = console::horizontal_rule_char(style);
    const std::uint8_t vertical = console::vertical_rule_char(style);
    console::set_background(paper);
    console::set_foreground(ink);
    if (cells.top == cells.bottom) {
        console::move_to(cells.top, cells.left);
        for (int col = cells.left; col <= cells.right; ++col) console::put_char(horizontal);
    }
    if (cells.left == cells.right) {
        for (int row = cells.top; row <= cells.bottom; ++row) {
            console::move_to(row, cells.left);
            console::put_char(vertical);
        }
    }
}

// Runs until Enter or Esc. The original text is kept as a view into the caller's characters, which
// must stay valid until the return because F4 and Esc copy from it again.
std::optional<std::string> edit_text(std::string_view initial, const TextField& place) {
    // A field needs at least one cell to hold the cursor.
    const std::uint8_t max_length = place.capacity;
    if (max_length == 0) return std::nullopt;
    const std::vector<console::KeyCode> keys = field_keys();
    show_key_help("Escribe y edita el texto. Puedes usar CURSOR, RETROCESO, SUPRIMIR"_cp437,
                  "ENTER: acepta. ESC: anula. F4: original. F5: borra"_cp437);
    // Black on green, like the help band around it.
    draw_rule(console::FrameLine::single,
              {message_text_row, rule_column, message_prompt_row, rule_column}, Colour::green,
              Colour::black);
    show_insert_indicator(true);
    // Remembers the lock state last drawn, so that the indicator is redrawn only when it changes.
    std::uint8_t shown_caps = console::caps_lock_on();
    show_caps_indicator(shown_caps != 0);

    // The caller's text is never longer than the field; a longer one is cut.
    const std::string_view original = initial.substr(0, max_length);
    Field field{std::string(original), 0, max_length, place.at, place.paper, place.ink, true};
    draw_field(field);
    bool accepted = false;
    for (;;) {
        draw_cursor(field);
        const console::KeyCode key = console::poll_key_in(keys);
        // Zero means that the poll ended without a key, and the text is left alone.
        if (key == 0) {
            if (const std::uint8_t caps = console::caps_lock_on(); caps != shown_caps) {
                shown_caps = caps;
                show_caps_indicator(caps != 0);
            }
            continue;
        }
        act_on_key(field, key, original);
        // Also runs for Enter and Esc, before the loop ends, so the field is left on the screen
        // without its cursor block.
        draw_field(field);
        if (key == console::key_enter || key == console::key_esc) {
            accepted = key == console::key_enter;
            break;
        }
    }
    clear_message_line();
    // Enter on an emptied field returns an empty string, which callers can tell apart from the
    // missing value after Esc.
    if (!accepted) return std::nullopt;
    return field.text;
}

}  // namespace messages
