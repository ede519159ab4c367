// The numeric entry field: the value is stepped, never typed, and limited to
// its range after every key, Enter and Esc included.
#include "messages/number_field.h"

#include <array>

#include "console/display.h"
#include "console/keyboard.h"
#include "console/mouse_keys.h"
#include "messages/message_line.h"
#include "text/cp437.h"

namespace messages {

NumberEntry edit_number(std::int16_t value, const NumberField& field) {
    using namespace console;
    static constexpr std::array<KeyCode, 9> keys = {
        key_enter, key_esc, key_left, key_right, key_up, key_down, key_home, key_end, key_f4};
    const std::int16_t min_value = field.min_value;
    const std::int16_t max_value = field.max_value;
    show_key_help("ARRIBA: +1. ABAJO: -1. DERECHA: +10. IZQUIERDA: -10. F4: original"_cp437,
                  "ENTER: acepta. ESC: anula. INICIO: menor. FIN: mayor"_cp437);
    set_background(field.paper);
    set_foreground(field.ink);
    // Worked out in int so that a step past a 16-bit limit cannot wrap.
    int n = value;
    // The wheel steps the value as Up and Down do.
    MouseKeys mouse(wheel_as_up_down);
    KeyCode key = 0;
    do {
        move_to(field.at.row, field.at.col);
        if (n > 0)
            put_unsigned(static_cast<std::uint32_t>(n), field.width);
        else
            put_signed(n, field.width);
        key = mouse.wait_for_key_in(keys);
        switch (key) {
            case key_esc:
            case key_f4:
                n = value;
                break;
            case key_home:
                n = min_value;
                break;
            case key_end:
                n = max_value;
                break;
            case key_up:
                n += 1;
                break;
            case key_down:
                n -= 1;
                break;
            case key_right:
                n += 10;
                break;
            case key_left:
                n -= 10;
                break;
            default:
                break;
        }
        if (n > max_value) n = max_value;
        if (n < min_value) n = min_value;
    } while (key != key_enter && key != key_esc);
    clear_message_line();
    return {static_cast<std::int16_t>(n), key == key_enter};
}

}  // namespace messages
