// Names in plain ASCII for formats that take nothing else, such as the
// family of an X font name.
#pragma once

#include <string>
#include <string_view>

namespace fontwriters {

// The UTF-8 text with its Latin letters spelt in ASCII, as ICU's
// Latin-ASCII transliteration spells them: accents dropped ("ñandú" is
// "nandu"), ligatures spelt out ("Æ" is "AE", "ß" is "ss"). Other scripts
// and symbols are left as they are; bytes that are not UTF-8 become U+FFFD.
std::string latin_ascii(std::string_view utf8);

}  // namespace fontwriters
