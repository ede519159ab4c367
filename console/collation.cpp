// Case mappings and the collation order of code page 437, used for hot keys
// and for sorting file names in Spanish: capitals just before their small
// letters, accented letters weighing as their plain letter of the same case,
// Ñ and ñ between n and O.
#include <array>
#include <cstdint>
#include <string_view>

#include "console/text.h"
#include "text/cp437.h"
#include "text/cp437_case.h"

namespace console {

namespace {

using ByteTable = std::array<std::uint8_t, 256>;

constexpr ByteTable identity_table() {
    ByteTable table{};
    for (std::size_t code = 0; code < table.size(); ++code)
        table[code] = static_cast<std::uint8_t>(code);
    return table;
}

struct CodeMapping {
    std::uint8_t from;
    std::uint8_t to;
};

// Accented small letters without a capital of their own in code page 437
// become the plain capital; the letters with two cases follow the one case
// rule of the code page.
constexpr CodeMapping plain_capitals[] = {
    {131, 'A'}, {133, 'A'}, {160, 'A'}, {136, 'E'}, {137, 'E'}, {138, 'E'}, {139, 'I'}, {140, 'I'},
    {141, 'I'}, {161, 'I'}, {147, 'O'}, {149, 'O'}, {162, 'O'}, {150, 'U'}, {151, 'U'}, {163, 'U'}};

constexpr ByteTable upper_table = [] {
    ByteTable table = platform::cp437_upper_table;
    for (const auto [from, to] : plain_capitals) table[from] = to;
    return table;
}();

// Only the capitals code page 437 has go down; no plain capital gains an accent.
constexpr const ByteTable& lower_table = platform::cp437_lower_table;

// The codes 65-165 (letters and the signs among them) have weights of
// their own; every other code weighs as itself.
constexpr int first_weighed_code = 65;
constexpr int last_weighed_code = 165;

constexpr ByteTable collation_table = [] {
    ByteTable table = identity_table();
    for (int code = first_weighed_code; code <= last_weighed_code; ++code)
        table[static_cast<std::size_t>(code)] = 0;  // no weight yet
    const auto set = [&table](std::string_view codes, std::uint8_t weight) {
        for (const char code : codes) table[static_cast<std::uint8_t>(code)] = weight;
    };
    set("AÄ"_cp437, 0x41);
    set("aâäàá"_cp437, 0x42);
    set("Æ"_cp437, 0x43);
    set("B", 0x4A);
    set("b", 0x4B);
    set("CÇ"_cp437, 0x4C);
    set("cç"_cp437, 0x4E);
    set("D", 0x50);
    set("d", 0x51);
    set("EÉ"_cp437, 0x52);
    set("eéêëè"_cp437, 0x54);
    set("F", 0x59);
    set("f", 0x5A);
    set("G", 0x5B);
    set("g", 0x5C);
    set("H", 0x5D);
    set("h", 0x5E);
    set("I", 0x5F);
    set("iïîìí"_cp437, 0x60);
    set("J", 0x65);
    set("j", 0x66);
    set("K", 0x67);
    set("k", 0x68);
    set("L", 0x69);
    set("l", 0x6A);
    set("M", 0x6B);
    set("m", 0x6C);
    set("N", 0x6D);
    set("n", 0x6E);
    set("Ñ"_cp437, 0x6F);
    set("ñ"_cp437, 0x70);
    set("OÖ"_cp437, 0x71);
    set("oôöòó"_cp437, 0x73);
    set("P", 0x78);
    set("p", 0x79);
    set("Q", 0x7A);
    set("q", 0x7B);
    set("R", 0x7C);
    set("r", 0x7D);
    set("S", 0x7E);
    set("s", 0x7F);
    set("T", 0x80);
    set("t", 0x81);
    set("UÜ"_cp437, 0x82);
    set("uüûùú"_cp437, 0x84);
    set("V", 0x89);
    set("v", 0x8A);
    set("W", 0x8B);
    set("w", 0x8C);
    set("X", 0x8D);
    set("x", 0x8E);
    set("Y", 0x8F);
    set("y", 0x90);
    set("Zæ"_cp437, 0x91);
    set("z", 0x92);
    // The signs among the letters of ASCII follow the letters, in code order.
    std::uint8_t weight = 0x93;
    for (const char sign : std::string_view("[\\]^_`{|}~\x7F"))
        set(std::string_view(&sign, 1), weight++);
    weight = 0x9E;
    for (const char code : "åÅÿ¢£¥₧ƒ"_cp437) set(std::string_view(&code, 1), weight++);
    return table;
}();

static_assert(
    [] {
        for (int code = first_weighed_code; code <= last_weighed_code; ++code)
            if (collation_table[static_cast<std::size_t>(code)] == 0) return false;
        return true;
    }(),
    "every letter and sign among the letters has a weight");

}  // namespace

std::uint8_t upper_char(std::uint8_t ch) {
    return upper_table[ch];
}

std::uint8_t lower_char(std::uint8_t ch) {
    return lower_table[ch];
}

std::int16_t collation_difference(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::int16_t>(collation_table[a] - collation_table[b]);
}

// The end of a text weighs 0, so a text sorts before every longer text it begins.
std::int16_t collate_compare(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
        const std::uint8_t ca = i < a.size() ? static_cast<std::uint8_t>(a[i]) : 0;
        const std::uint8_t cb = i < b.size() ? static_cast<std::uint8_t>(b[i]) : 0;
        if (const auto difference = collation_difference(ca, cb); difference != 0)
            return difference;
    }
    return 0;
}

}  // namespace console
