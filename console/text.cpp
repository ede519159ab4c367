// Texts: new texts, in-place edits and searches on code page 437 byte strings.
#include "console/text.h"

#include <algorithm>

namespace console {

namespace {

// Positions are reported in 16 bits; texts are far shorter than that.
std::uint16_t one_based(std::size_t index) {
    return index == std::string_view::npos ? std::uint16_t{0}
                                           : static_cast<std::uint16_t>(index + 1);
}

bool is_white_space(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

}  // namespace

std::string duplicate_string(std::string_view text) {
    return std::string(text);
}

std::string concat_strings(std::initializer_list<std::string_view> texts) {
    std::size_t total = 0;
    for (const auto text : texts) total += text.size();
    std::string joined;
    joined.reserve(total);
    for (const auto text : texts) joined += text;
    return joined;
}

std::string& replace_char(std::string& text, char from, char to) {
    if (to == '\0') {
        // A zero byte ends a text: the text is cut at the first occurrence.
        const auto at = text.find(from);
        if (at != std::string::npos) text.resize(at);
        return text;
    }
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

std::string& delete_char_at(std::string& text, std::size_t index) {
    if (index < text.size()) text.erase(index, 1);
    return text;
}

std::string& open_gap_at(std::string& text, std::size_t index, std::size_t max_length) {
    const std::size_t length = text.size();
    // At the end the terminator is what gets doubled; the caller stores the
    // new byte over it.
    index = std::min(index, length);
    text.insert(index, 1, index < length ? text[index] : '\0');
    text.resize(std::min(length + 1, max_length));
    return text;
}

std::uint16_t substring_position(std::string_view text, std::string_view sub) {
    return one_based(text.find(sub));
}

std::uint16_t first_nonblank_position(std::string_view text) {
    return one_based(text.find_first_not_of(" \t\r\n"));
}

std::string& trim_right(std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && is_white_space(text[end - 1])) --end;
    text.resize(end);
    return text;
}

}  // namespace console
