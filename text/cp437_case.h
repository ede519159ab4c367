// The one case rule of code page 437, shared by everything that compares
// letters without regard to case: file names when they are opened, the
// directory search's masks, and the hot keys and collation of the lists.
// The letters with two cases are A-Z and the eight accented capitals the
// code page holds with their small letters; an accented small letter whose
// capital the code page lacks (á, í, ó, ú, ...) has one case
// only, so "á" is never "Á", a name the chooser could not even list.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

struct CasePair {
    std::uint8_t capital;
    std::uint8_t small;
};

// The accented letters of code page 437 that have both cases.
inline constexpr std::array<CasePair, 8> cp437_accented_case_pairs = {{
    {128, 135},  // Ç ç
    {142, 132},  // Ä ä
    {143, 134},  // Å å
    {144, 130},  // É é
    {146, 145},  // Æ æ
    {153, 148},  // Ö ö
    {154, 129},  // Ü ü
    {165, 164},  // Ñ ñ
}};

using CaseTable = std::array<std::uint8_t, 256>;

// Every byte to its small letter; bytes without one stay as they are.
inline constexpr CaseTable cp437_lower_table = [] {
    CaseTable table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<std::uint8_t>(i);
    for (std::size_t c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<std::uint8_t>(c + 32);
    for (const CasePair& pair : cp437_accented_case_pairs) table[pair.capital] = pair.small;
    return table;
}();

// Every byte to its capital; bytes without one stay as they are.
inline constexpr CaseTable cp437_upper_table = [] {
    CaseTable table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<std::uint8_t>(i);
    for (std::size_t c = 'a'; c <= 'z'; ++c) table[c] = static_cast<std::uint8_t>(c - 32);
    for (const CasePair& pair : cp437_accented_case_pairs) table[pair.small] = pair.capital;
    return table;
}();

constexpr std::uint8_t cp437_lower(std::uint8_t byte) {
    return cp437_lower_table[byte];
}

}  // namespace platform
