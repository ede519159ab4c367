// Text helpers shared by every layer: texts are code page 437 byte strings.
// Positions reported to callers are 1-based (0 = no match); positions given
// by callers are 0-based indices.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace console {

std::string duplicate_string(std::string_view text);
std::string concat_strings(std::initializer_list<std::string_view> texts);

// Every byte equal to `from` becomes `to`; replacing by 0 cuts the text there.
std::string& replace_char(std::string& text, char from, char to);
// Removes the byte at index; an index at or past the end changes nothing.
std::string& delete_char_at(std::string& text, std::size_t index);
// Doubles the byte at index (the caller then stores the inserted byte there)
// and ends the text at min(length + 1, max_length).
std::string& open_gap_at(std::string& text, std::size_t index, std::size_t max_length);

std::uint16_t substring_position(std::string_view text, std::string_view sub);
std::uint16_t first_nonblank_position(std::string_view text);
std::string& trim_right(std::string& text);

std::uint8_t upper_char(std::uint8_t ch);
std::uint8_t lower_char(std::uint8_t ch);
std::int16_t collation_difference(std::uint8_t a, std::uint8_t b);
std::int16_t collate_compare(std::string_view a, std::string_view b);

// The list in which file names travel to the lists and menus; item 1 is the
// first text. The list owns its texts.
struct NameList {
    std::vector<std::string> texts;
};

using TextCompare = std::int16_t (*)(std::string_view, std::string_view);

NameList& name_list_append(NameList& list, std::string text);
std::int32_t name_list_count(const NameList& list);
NameList& name_list_sort(NameList& list, TextCompare compare);

}  // namespace console
