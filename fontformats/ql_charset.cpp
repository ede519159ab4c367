/*
 * Looks codes and characters up both ways by scanning ql_charset. The two name functions extend
 * these lookups with private use characters, so codes without a character get one too.
 */
#include "fontformats/ql_charset.h"

namespace fontformats {

std::optional<char32_t> unicode_of_ql(unsigned code) {
    for (const QlCharacter& character : ql_charset)
        if (character.code == code) return character.unicode;
    return std::nullopt;
}

std::optional<std::uint8_t> ql_of_unicode(char32_t character) {
    for (const QlCharacter& entry : ql_charset)
        if (entry.unicode == character || (entry.also != 0 && entry.also == character))
            return entry.code;
    return std::nullopt;
}

char32_t unicode_name_of_ql(unsigned code) {
    return unicode_of_ql(code).value_or(ql_private_use_base + code);
}

std::optional<std::uint8_t> ql_of_unicode_name(char32_t character) {
    // Tested before the table: U+E041 gives 0x41 even though that code has a character.
    if (character >= ql_private_use_base && character <= ql_private_use_base + 0xFF)
        return static_cast<std::uint8_t>(character - ql_private_use_base);
    return ql_of_unicode(character);
}

}  // namespace fontformats
