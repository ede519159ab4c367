// The KeyCodes the PC's BIOS delivers for the keys and key combinations the
// editor can meet: the character code for an ordinary key, 0x100 + the scan
// code for an extended key. Both the window's keyboard and the key script
// name keys through this one table, so they always agree.
#pragma once

#include <optional>
#include <string_view>

#include "host/host.h"

namespace platform {

enum class Modifier { none, shift, ctrl, alt };

enum class NamedKey {
    enter,
    esc,
    space,
    tab,
    backspace,
    ins,
    del,
    home,
    end,
    pgup,
    pgdn,
    up,
    down,
    left,
    right,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12
};

// The KeyCode of a named key held with a modifier; none when the BIOS
// delivers nothing for the combination.
std::optional<KeyCode> named_key_code(NamedKey key, Modifier modifier);

// Ctrl+letter gives 1-26 and Alt+letter the letter's scan code; a letter
// alone or with Shift is text, not a KeyCode of this table (none).
std::optional<KeyCode> letter_key_code(char letter, Modifier modifier);

// Alt+digit gives its scan code (0x178-0x181); other combinations none.
std::optional<KeyCode> digit_key_code(char digit, Modifier modifier);

// The name of a key as the key script writes it ("Enter", "PgUp", "F11"),
// matched without regard to case.
std::optional<NamedKey> named_key_from_name(std::string_view name);

// The combinations that the QL's keyboard has and the PC's lacks, delivered
// as the keys the QL user expects (the help page "Teclas PC y teclas QL"
// promises them): Alt-Left Home, Alt-Right End, Alt-Up PgUp, Alt-Down PgDn,
// Ctrl-Right Del, Ctrl-Left Backspace. Other keys are returned unchanged.
KeyCode ql_equivalent(KeyCode key);

}  // namespace platform
