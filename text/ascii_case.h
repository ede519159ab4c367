// Words compared without regard to ASCII case: the key names and the token
// words of a key script ("<enter>" is "<Enter>", "<Click:" is "<click:").
#pragma once

#include <cctype>
#include <cstddef>
#include <string_view>

namespace platform {

inline bool same_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

inline bool starts_with_ignoring_ascii_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           same_ignoring_ascii_case(text.substr(0, prefix.size()), prefix);
}

}  // namespace platform
