/*
 * Checks in-place text edits, searches, case tables, Spanish collation and the name list on code
 * page 437 bytes. Accented letters are written as UTF-8 literals and converted by _cp437, and go
 * back to UTF-8 only for failure messages. Collation gives each byte a weight:
 * collation_difference compares two bytes, collate_compare two texts, and name_list_sort orders a
 * list by the comparison it is handed. The edits change the caller's string, so table tests work
 * on a copy of each case.
 */
#include "console/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "text/cp437.h"

namespace {

using namespace console;

// Gives the first byte as an unsigned code, so that accented letters, which lie above 127, do not
// turn negative. An empty text throws instead of reading past its end.
std::uint8_t byte_of(std::string_view cp437) {
    return static_cast<std::uint8_t>(cp437.at(0));
}

TEST(TextEditsTest, DeleteCharAt) {
    struct Case {
        std::string text;
        std::size_t index;
        std::string expected;
    };
    // The index counts from 0, and one at or past the end deletes nothing.
    const Case cases[] = {{"abc", 1, "ac"},  {"abc", 0, "bc"},   {"abc", 2, "ab"},
                          {"abc", 3, "abc"}, {"abc", 99, "abc"}, {"", 0, ""}};
    for (auto c : cases) EXPECT_EQ(delete_char_at(c.text, c.index), c.expected) << c.expected;
}

TEST(TextEditsTest, OpenGapAtDoublesTheByteAndKeepsTheLimit) {
    struct Case {
        std::string text;
        std::size_t index;
        std::size_t max_length;
        std::string expected;
    };
    const Case cases[] = {
        {"abc", 1, 10, "abbc"},
        {"abc", 1, 3, "abb"},  // full text: its last byte is lost
        {"abc", 0, 4, "aabc"},
        {"abc", 3, 10,
         std::string("abc\0", 4)},  // at the end the gap holds a zero for the caller to fill
        {"", 0, 5, std::string(1, '\0')},
    };
    for (auto c : cases) {
        // Returns the edited string itself, so the caller can write into the gap in the same
        // expression.
        EXPECT_EQ(open_gap_at(c.text, c.index, c.max_length), c.expected)
            << "index " << c.index << " limit " << c.max_length;
    }
}

TEST(TextEditsTest, InsertingThroughAGapAsTheTextFieldDoes) {
    std::string text = "hola";
    // "hola" becomes "holla", and writing at index 2 turns the first 'l' into 'X'.
    open_gap_at(text, 2, 5)[2] = 'X';
    EXPECT_EQ(text, "hoXla");
    // The text already has the five bytes allowed, so the gap at the front pushes out the final
    // 'a'.
    open_gap_at(text, 0, 5)[0] = 'Y';
    EXPECT_EQ(text, "YhoXl");
}

TEST(TextEditsTest, ReplaceChar) {
    std::string dotted = "a.b.c";
    EXPECT_EQ(replace_char(dotted, '.', '_'), "a_b_c");
    std::string cut = "NOMBRE.QLS.BAK";
    // The zero is not stored: the string itself becomes shorter, and the second dot goes with the
    // rest.
    EXPECT_EQ(replace_char(cut, '.', '\0'), "NOMBRE");  // a zero ends the text at the first one
    std::string absent = "abc";
    EXPECT_EQ(replace_char(absent, 'x', '\0'), "abc");
}

TEST(TextEditsTest, TrimRight) {
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {"abc  ", "abc"}, {"   ", ""}, {"", ""}, {" a b \t\r\n\v\f", " a b"}, {"abc", "abc"}};
    // Only the end is trimmed, so the blank before 'a' stays. Vertical tab and form feed count as
    // blanks here, unlike in first_nonblank_position.
    for (auto c : cases) EXPECT_EQ(trim_right(c.text), c.expected);
}

TEST(TextSearchTest, PositionsAreOneBasedWithZeroForNone) {
    // The six letters of "FUENTE" come first, so the match is at 7. Counting from 1 leaves 0 free
    // to mean no match.
    EXPECT_EQ(substring_position("FUENTE.QLS", ".QLS"), 7);
    EXPECT_EQ(substring_position("abcabc", "ca"), 3);
    EXPECT_EQ(substring_position("abc", "abcd"), 0);
    // An empty pattern matches at once, at the first position.
    EXPECT_EQ(substring_position("abc", ""), 1);

    EXPECT_EQ(first_nonblank_position("   x"), 4);
    EXPECT_EQ(first_nonblank_position("\t\r\n x"), 5);
    EXPECT_EQ(first_nonblank_position("x"), 1);
    EXPECT_EQ(first_nonblank_position(""), 0);
    // A text of blanks gives 0 just like an empty one; callers cannot tell them apart by this
    // result.
    EXPECT_EQ(first_nonblank_position(" \t\r\n"), 0);
    EXPECT_EQ(first_nonblank_position("\v"), 1);  // only the four blanks are skipped
}

TEST(TextMakingTest, DuplicateConcat) {
    EXPECT_EQ(duplicate_string("Edición"_cp437), "Edición"_cp437);
    EXPECT_EQ(concat_strings({"Leyendo fuente", "... "}), "Leyendo fuente... ");
    EXPECT_EQ(concat_strings({"solo"}), "solo");
    // An empty piece adds nothing and does not end the list.
    EXPECT_EQ(concat_strings({"a", "", "bc", "d"}), "abcd");
}

TEST(CaseTablesTest, UpperCase) {
    struct Case {
        std::string_view from, to;
    };
    // A letter keeps its accent only where code page 437 has the accented capital: é becomes É,
    // but á becomes plain A. ÿ has neither form and stays as it is.
    const Case cases[] = {
        {"a", "A"},
        {"z", "Z"},
        {"ñ"_cp437, "Ñ"_cp437},
        {"ü"_cp437, "Ü"_cp437},
        {"é"_cp437, "É"_cp437},
        {"ä"_cp437, "Ä"_cp437},
        {"å"_cp437, "Å"_cp437},
        {"ç"_cp437, "Ç"_cp437},
        {"æ"_cp437, "Æ"_cp437},
        {"ö"_cp437, "Ö"_cp437},
        {"á"_cp437, "A"},
        {"à"_cp437, "A"},
        {"â"_cp437, "A"},
        {"ê"_cp437, "E"},
        {"ë"_cp437, "E"},
        {"è"_cp437, "E"},
        {"ï"_cp437, "I"},
        {"î"_cp437, "I"},
        {"ì"_cp437, "I"},
        {"í"_cp437, "I"},
        {"ô"_cp437, "O"},
        {"ò"_cp437, "O"},
        {"ó"_cp437, "O"},
        {"û"_cp437, "U"},
        {"ù"_cp437, "U"},
        {"ú"_cp437, "U"},
        {"ÿ"_cp437, "ÿ"_cp437},
        {"A", "A"},
        {"Ñ"_cp437, "Ñ"_cp437},
        {"1", "1"},
        {"{", "{"},
        {"`", "`"},
        {"@", "@"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(upper_char(byte_of(c.from)), byte_of(c.to)) << platform::cp437_to_utf8(c.from);
}

TEST(CaseTablesTest, LowerCaseGivesNoAccents) {
    struct Case {
        std::string_view from, to;
    };
    // Lowering does not undo raising: á becomes A, and A becomes a. An accented small letter
    // passed in is left alone.
    const Case cases[] = {
        {"A", "a"},
        {"Z", "z"},
        {"Ç"_cp437, "ç"_cp437},
        {"Ä"_cp437, "ä"_cp437},
        {"Å"_cp437, "å"_cp437},
        {"É"_cp437, "é"_cp437},
        {"Æ"_cp437, "æ"_cp437},
        {"Ö"_cp437, "ö"_cp437},
        {"Ü"_cp437, "ü"_cp437},
        {"Ñ"_cp437, "ñ"_cp437},
        {"a", "a"},
        {"á"_cp437, "á"_cp437},
        {"[", "["},
        {"@", "@"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lower_char(byte_of(c.from)), byte_of(c.to)) << platform::cp437_to_utf8(c.from);
    // Outside the letters both tables change nothing.
    for (int code = 166; code < 256; ++code) {
        // Both tables take any byte, so codes that are not letters must come back unchanged.
        EXPECT_EQ(upper_char(static_cast<std::uint8_t>(code)), code);
        EXPECT_EQ(lower_char(static_cast<std::uint8_t>(code)), code);
    }
}

// Reduces a comparison to -1, 0 or 1, since the tests rely on its direction and not on its size.
int sign(int value) {
    return (value > 0) - (value < 0);
}

TEST(CollationTest, CompareOrdersSpanishNames) {
    struct Case {
        std::string_view a, b;
        int expected_sign;
    };
    // The first pair of bytes with different weights decides. In "éa" and "Eb" that is é after E,
    // so the second letters no longer count; in "Ça" and "Cb" the first letters weigh the same and
    // a before b decides.
    const Case cases[] = {
        {"ñu"_cp437, "oa", -1},  // ñ between n and o
        {"nz", "ña"_cp437, -1},
        {"Nb", "na", -1},             // the capital before its small letter
        {"árbol"_cp437, "arco", -1},  // á weighs as a, then b before c
        {"abc", "abc", 0},
        {"ab", "abc", -1},  // a prefix sorts first
        {"", "a", -1},
        {"Zeta", "alfa", 1},
        {"zeta", "Zeta", 1},
        {"Émile"_cp437, "Emile", 0},
        {"éa"_cp437, "Eb", 1},  // small é after capital E
        {"Ça"_cp437, "Cb", -1},
        {"Zz", "[", -1},  // signs among ASCII letters follow z
        {"z", "~", -1},
        {"~", "\x7F", -1},
        {"\x7F", "å"_cp437, -1},
        {"å"_cp437, "Å"_cp437, -1},  // an exception: small å before Å
        {"ƒ"_cp437, "ª"_cp437, -1},  // 166 and on weigh as their codes
        {"9", "A", -1},
        {"@", "A", -1},
        {"æ"_cp437, "z", -1},  // æ weighs as Z
        {"Æ"_cp437, "B", -1},  // Æ right after a
        {"a", "Æ"_cp437, -1},
        {"FUENTE1.QLS", "FUENTE.QLS", 1},  // '1' (49) after '.' (46)
    };
    for (const auto& c : cases) {
        // Each pair is compared both ways, because a sort needs the opposite sign when the
        // arguments are swapped.
        EXPECT_EQ(sign(collate_compare(c.a, c.b)), c.expected_sign)
            << platform::cp437_to_utf8(c.a) << " vs " << platform::cp437_to_utf8(c.b);
        EXPECT_EQ(sign(collate_compare(c.b, c.a)), -c.expected_sign)
            << platform::cp437_to_utf8(c.b) << " vs " << platform::cp437_to_utf8(c.a);
    }
}

TEST(CollationTest, DifferenceIsTheWeightDifference) {
    EXPECT_EQ(collation_difference('a', 'a'), 0);
    EXPECT_EQ(collation_difference('A', 'a'), -1);  // 0x41 - 0x42
    // 'A' weighs 0x41 and 'a' 0x42, but 'b' weighs 0x4B: the accented forms of a and the letter Æ
    // are ordered in between.
    EXPECT_EQ(collation_difference('b', 'A'), 0x4B - 0x41);
    EXPECT_EQ(collation_difference(byte_of("ñ"_cp437), 'n'), 0x70 - 0x6E);
    // Weights are not codes: '[' has code 0x5B but weighs 0x93, which puts it after the letters.
    EXPECT_EQ(collation_difference(byte_of("ƒ"_cp437), '['), 0xA5 - 0x93);
    // Codes from 166 up, like the digits and the zero byte, weigh as themselves.
    EXPECT_EQ(collation_difference(200, 0), 200);
    EXPECT_EQ(collation_difference('0', '9'), -9);
}

TEST(CollationTest, LettersAndSignsFormOneRunningOrder) {
    // Every letter and sign of 65-165 in its collating order, with the
    // letters that weigh the same grouped together.
    const std::vector<std::string_view> order = {
        "AÄ"_cp437,    "aâäàá"_cp437, "Æ"_cp437,     "B",        "b",           "CÇ"_cp437,
        "cç"_cp437,    "D",           "d",           "EÉ"_cp437, "eéêëè"_cp437, "F",
        "f",           "G",           "g",           "H",        "h",           "I",
        "iïîìí"_cp437, "J",           "j",           "K",        "k",           "L",
        "l",           "M",           "m",           "N",        "n",           "Ñ"_cp437,
        "ñ"_cp437,     "OÖ"_cp437,    "oôöòó"_cp437, "P",        "p",           "Q",
        "q",           "R",           "r",           "S",        "s",           "T",
        "t",           "UÜ"_cp437,    "uüûùú"_cp437, "V",        "v",           "W",
        "w",           "X",           "x",           "Y",        "y",           "Zæ"_cp437,
        "z",           "[",           "\\",          "]",        "^",           "_",
        "`",           "{",           "|",           "}",        "~",           "\x7F",
        "å"_cp437,     "Å"_cp437,     "ÿ"_cp437,     "¢"_cp437,  "£"_cp437,     "¥"_cp437,
        "₧"_cp437,     "ƒ"_cp437,     "ª"_cp437};
    std::size_t codes_seen = 0;
    for (std::size_t group = 0; group < order.size(); ++group) {
        // The first byte stands for its group; the others must weigh the same.
        const auto first = byte_of(order[group]);
        for (const char code : order[group]) {
            ++codes_seen;
            EXPECT_EQ(collation_difference(static_cast<std::uint8_t>(code), first), 0)
                << platform::cp437_to_utf8(order[group]);
        }
        // Checking each group against the next is enough: if every step rises, the whole order
        // does. The last group has no successor.
        if (group + 1 < order.size()) {
            EXPECT_LT(collation_difference(first, byte_of(order[group + 1])), 0)
                << platform::cp437_to_utf8(order[group]) << " before "
                << platform::cp437_to_utf8(order[group + 1]);
        }
    }
    // The table must cover 101 codes and one more, 102. Without this count a letter left out of
    // the table would go unnoticed.
    EXPECT_EQ(codes_seen, 165u - 65u + 1u + 1u);  // 65-165 and ª (166)
}

TEST(NameListTest, AppendCountAndSortWithCollation) {
    NameList list;
    EXPECT_EQ(name_list_count(list), 0);
    name_list_append(list, "ZETA.QLS");
    EXPECT_EQ(name_list_count(list), 1);
    // Appending returns the list, so the calls can be nested; the inner one runs first and
    // "ALFA.QLS" goes in before "BETA.QLS".
    name_list_append(name_list_append(list, "ALFA.QLS"), "BETA.QLS");
    EXPECT_EQ(list.texts, (std::vector<std::string>{"ZETA.QLS", "ALFA.QLS", "BETA.QLS"}));
    name_list_sort(list, collate_compare);
    EXPECT_EQ(list.texts, (std::vector<std::string>{"ALFA.QLS", "BETA.QLS", "ZETA.QLS"}));
}

TEST(NameListTest, SortFollowsTheComparisonNotTheCodes) {
    NameList list;
    // By plain codes the capitals would come first and "árbol" and "ñu" last. By weight "árbol"
    // stands between "abc" and "arco", and "ñu" between "nube" and "oso".
    const std::string_view names[] = {"oso",         "ñu"_cp437, "Nube",  "nube",
                                      "árbol"_cp437, "arco",     "Zorro", "abc"};
    for (const auto name : names) name_list_append(list, std::string(name));
    name_list_sort(list, collate_compare);
    const std::vector<std::string> expected = {"abc",  std::string("árbol"_cp437), "arco", "Nube",
                                               "nube", std::string("ñu"_cp437),    "oso",  "Zorro"};
    EXPECT_EQ(list.texts, expected);
    // Sorting a list that is already in order must not lose or double a name; the returned list
    // still has eight.
    EXPECT_EQ(name_list_count(name_list_sort(list, collate_compare)), 8);
}

}  // namespace
