#include "fontwriters/latin_ascii.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace fontwriters {

std::string latin_ascii(std::string_view utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    // Made once: building the transliterator from ICU's rules costs far
    // more than using it.
    static const std::unique_ptr<icu::Transliterator> to_ascii = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(
            icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    // ICU ships the transliteration in its data; without it the text stays.
    if (to_ascii) to_ascii->transliterate(text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace fontwriters
