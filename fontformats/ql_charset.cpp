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

}  // namespace fontformats
