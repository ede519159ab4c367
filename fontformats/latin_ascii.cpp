#include "fontformats/latin_ascii.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace fontformats {

std::string latin_ascii(std::string_view utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::Transliterator> to_ascii(
        icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, status));
    // ICU ships the transliteration in its data; without it the text stays.
    if (U_SUCCESS(status) && to_ascii) to_ascii->transliterate(text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace fontformats
