#include "web/web_keyboard.h"

#include <emscripten.h>

#include <array>
#include <string_view>

#include "host/bios_keys.h"
#include "text/cp437.h"
#include "text/utf8.h"
#include "web/web_keys.h"

namespace platform {
namespace {

// What the page's queue holds, as web_host_pre.js numbers it.
enum EventType { event_none = 0, event_key = 1, event_caps = 2, event_press = 3,
                 event_motion = 4, event_release = 5, event_wheel = 6, event_drop = 7 };
enum KeyFlags { flag_shift = 1, flag_ctrl = 2, flag_alt = 4, flag_alt_graph = 8, flag_caps = 16 };

constexpr int text_size = 1024;  // a key's name, or a dropped file's path

EM_ASYNC_JS(void, web_wait_event, (), { await MarbetaWeb.waitEvent(); });
// Takes the page's next event: its type (0 when there is none), numbers
// {x, y, notches, flags} and texts (the key's name and place, or the path).
EM_JS(int, web_take_event, (int* numbers, char* first, char* second, int size), {
    return MarbetaWeb.takeEvent(numbers, first, second, size);
});

bool one_character(std::string_view text, char32_t& character) {
    std::size_t pos = 0;
    if (text.empty()) return false;
    character = decode_utf8(text, pos);
    return pos == text.size();
}

}  // namespace

// As the window does it: a named key with whichever modifier is held; a
// letter or digit with the left Alt or Ctrl (not AltGr, which types); else
// the character typed, in code page 437. Shift-Caps Lock is the QL's Ins.
std::optional<KeyCode> WebKeyboard::key_code(const KeyEvent& event) {
    if (event.key == "CapsLock")
        return event.shift ? named_key_code(NamedKey::ins, Modifier::none) : std::nullopt;
    const bool alt = event.alt && !event.alt_graph;
    const bool ctrl = event.ctrl && !event.alt_graph;
    const Modifier text_key_modifier = alt ? Modifier::alt : ctrl ? Modifier::ctrl : Modifier::none;
    const Modifier modifier = event.alt || event.alt_graph ? Modifier::alt
                              : event.ctrl                 ? Modifier::ctrl
                              : event.shift                ? Modifier::shift
                                                           : Modifier::none;
    std::optional<KeyCode> code;
    if (auto named = named_key_of(event.key)) {
        code = named_key_code(*named, modifier);
        if (!code) return std::nullopt;
    } else if (text_key_modifier != Modifier::none) {
        if (auto letter = letter_of(event.key, event.code))
            code = letter_key_code(*letter, text_key_modifier);
        else if (auto digit = digit_of(event.key, event.code))
            code = digit_key_code(*digit, text_key_modifier);
    }
    if (code) return ql_equivalent(*code);
    char32_t character = 0;
    if (!one_character(event.key, character)) return std::nullopt;  // Shift, Dead, F13 ...
    const auto byte = unicode_to_cp437(character);
    if (!byte || *byte == 0) return std::nullopt;  // characters code page 437 lacks are dropped
    return *byte;
}

void WebKeyboard::sleep_for_events() {
    web_wait_event();
    take_events();
}

void WebKeyboard::take_events() {
    using Kind = PointerAction::Kind;
    std::array<int, 4> numbers{};
    std::array<char, text_size> first{};
    std::array<char, text_size> second{};
    for (;;) {
        const int type = web_take_event(numbers.data(), first.data(), second.data(), text_size);
        if (type == event_none) return;
        const int flags = numbers[3];
        if (type == event_key || type == event_caps) caps_lock_ = (flags & flag_caps) != 0;
        switch (type) {
            case event_key: {
                const KeyEvent key{first.data(), second.data(), (flags & flag_shift) != 0,
                                   (flags & flag_ctrl) != 0, (flags & flag_alt) != 0,
                                   (flags & flag_alt_graph) != 0};
                if (const auto code = key_code(key)) typed_.push_back(InputEvent{*code, {}});
                break;
            }
            case event_press:
            case event_motion:
            case event_release: {
                const Kind kind = type == event_press    ? Kind::press
                                  : type == event_motion ? Kind::motion
                                                         : Kind::release;
                typed_.push_back(InputEvent{0, PointerAction{kind, numbers[0], numbers[1], 0, {}}});
                break;
            }
            case event_wheel:
                typed_.push_back(InputEvent{0, PointerAction{Kind::wheel, 0, 0, numbers[2], {}}});
                break;
            case event_drop:
                typed_.push_back(
                    InputEvent{0, PointerAction{Kind::drop, 0, 0, 0, std::string(first.data())}});
                break;
            default:
                break;
        }
    }
}

}  // namespace platform
