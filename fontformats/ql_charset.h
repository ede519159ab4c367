// The QL's character set against Unicode: for each QL code that has a
// Unicode character, that character and, where a second one looks the
// same, the second (read, never written). Codes 0x20-0x7E are ASCII except
// 0x60, the pound sign; 0x7F is the copyright sign; 0x80-0xBF are the
// accented letters, Greek letters and symbols. 0x00-0x1F, 0xB5 and
// 0xC0-0xFF have no Unicode character.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace fontformats {

struct QlCharacter {
    std::uint8_t code;
    char32_t unicode;   // the character written for the code
    char32_t also = 0;  // a second character read as the code, or 0
};

inline constexpr std::array<QlCharacter, 159> ql_charset{{
    {0x20, 0x0020, 0},       // SPACE
    {0x21, 0x0021, 0},       // EXCLAMATION MARK
    {0x22, 0x0022, 0},       // QUOTATION MARK
    {0x23, 0x0023, 0},       // NUMBER SIGN
    {0x24, 0x0024, 0},       // DOLLAR SIGN
    {0x25, 0x0025, 0},       // PERCENT SIGN
    {0x26, 0x0026, 0},       // AMPERSAND
    {0x27, 0x0027, 0},       // APOSTROPHE
    {0x28, 0x0028, 0},       // LEFT PARENTHESIS
    {0x29, 0x0029, 0},       // RIGHT PARENTHESIS
    {0x2A, 0x002A, 0},       // ASTERISK
    {0x2B, 0x002B, 0},       // PLUS SIGN
    {0x2C, 0x002C, 0},       // COMMA
    {0x2D, 0x002D, 0},       // HYPHEN-MINUS
    {0x2E, 0x002E, 0},       // FULL STOP
    {0x2F, 0x002F, 0},       // SOLIDUS
    {0x30, 0x0030, 0},       // DIGIT ZERO
    {0x31, 0x0031, 0},       // DIGIT ONE
    {0x32, 0x0032, 0},       // DIGIT TWO
    {0x33, 0x0033, 0},       // DIGIT THREE
    {0x34, 0x0034, 0},       // DIGIT FOUR
    {0x35, 0x0035, 0},       // DIGIT FIVE
    {0x36, 0x0036, 0},       // DIGIT SIX
    {0x37, 0x0037, 0},       // DIGIT SEVEN
    {0x38, 0x0038, 0},       // DIGIT EIGHT
    {0x39, 0x0039, 0},       // DIGIT NINE
    {0x3A, 0x003A, 0},       // COLON
    {0x3B, 0x003B, 0},       // SEMICOLON
    {0x3C, 0x003C, 0},       // LESS-THAN SIGN
    {0x3D, 0x003D, 0},       // EQUALS SIGN
    {0x3E, 0x003E, 0},       // GREATER-THAN SIGN
    {0x3F, 0x003F, 0},       // QUESTION MARK
    {0x40, 0x0040, 0},       // COMMERCIAL AT
    {0x41, 0x0041, 0},       // LATIN CAPITAL LETTER A
    {0x42, 0x0042, 0},       // LATIN CAPITAL LETTER B
    {0x43, 0x0043, 0},       // LATIN CAPITAL LETTER C
    {0x44, 0x0044, 0},       // LATIN CAPITAL LETTER D
    {0x45, 0x0045, 0},       // LATIN CAPITAL LETTER E
    {0x46, 0x0046, 0},       // LATIN CAPITAL LETTER F
    {0x47, 0x0047, 0},       // LATIN CAPITAL LETTER G
    {0x48, 0x0048, 0},       // LATIN CAPITAL LETTER H
    {0x49, 0x0049, 0},       // LATIN CAPITAL LETTER I
    {0x4A, 0x004A, 0},       // LATIN CAPITAL LETTER J
    {0x4B, 0x004B, 0},       // LATIN CAPITAL LETTER K
    {0x4C, 0x004C, 0},       // LATIN CAPITAL LETTER L
    {0x4D, 0x004D, 0},       // LATIN CAPITAL LETTER M
    {0x4E, 0x004E, 0},       // LATIN CAPITAL LETTER N
    {0x4F, 0x004F, 0},       // LATIN CAPITAL LETTER O
    {0x50, 0x0050, 0},       // LATIN CAPITAL LETTER P
    {0x51, 0x0051, 0},       // LATIN CAPITAL LETTER Q
    {0x52, 0x0052, 0},       // LATIN CAPITAL LETTER R
    {0x53, 0x0053, 0},       // LATIN CAPITAL LETTER S
    {0x54, 0x0054, 0},       // LATIN CAPITAL LETTER T
    {0x55, 0x0055, 0},       // LATIN CAPITAL LETTER U
    {0x56, 0x0056, 0},       // LATIN CAPITAL LETTER V
    {0x57, 0x0057, 0},       // LATIN CAPITAL LETTER W
    {0x58, 0x0058, 0},       // LATIN CAPITAL LETTER X
    {0x59, 0x0059, 0},       // LATIN CAPITAL LETTER Y
    {0x5A, 0x005A, 0},       // LATIN CAPITAL LETTER Z
    {0x5B, 0x005B, 0},       // LEFT SQUARE BRACKET
    {0x5C, 0x005C, 0},       // REVERSE SOLIDUS
    {0x5D, 0x005D, 0},       // RIGHT SQUARE BRACKET
    {0x5E, 0x005E, 0},       // CIRCUMFLEX ACCENT
    {0x5F, 0x005F, 0},       // LOW LINE
    {0x60, 0x00A3, 0},       // POUND SIGN
    {0x61, 0x0061, 0},       // LATIN SMALL LETTER A
    {0x62, 0x0062, 0},       // LATIN SMALL LETTER B
    {0x63, 0x0063, 0},       // LATIN SMALL LETTER C
    {0x64, 0x0064, 0},       // LATIN SMALL LETTER D
    {0x65, 0x0065, 0},       // LATIN SMALL LETTER E
    {0x66, 0x0066, 0},       // LATIN SMALL LETTER F
    {0x67, 0x0067, 0},       // LATIN SMALL LETTER G
    {0x68, 0x0068, 0},       // LATIN SMALL LETTER H
    {0x69, 0x0069, 0},       // LATIN SMALL LETTER I
    {0x6A, 0x006A, 0},       // LATIN SMALL LETTER J
    {0x6B, 0x006B, 0},       // LATIN SMALL LETTER K
    {0x6C, 0x006C, 0},       // LATIN SMALL LETTER L
    {0x6D, 0x006D, 0},       // LATIN SMALL LETTER M
    {0x6E, 0x006E, 0},       // LATIN SMALL LETTER N
    {0x6F, 0x006F, 0},       // LATIN SMALL LETTER O
    {0x70, 0x0070, 0},       // LATIN SMALL LETTER P
    {0x71, 0x0071, 0},       // LATIN SMALL LETTER Q
    {0x72, 0x0072, 0},       // LATIN SMALL LETTER R
    {0x73, 0x0073, 0},       // LATIN SMALL LETTER S
    {0x74, 0x0074, 0},       // LATIN SMALL LETTER T
    {0x75, 0x0075, 0},       // LATIN SMALL LETTER U
    {0x76, 0x0076, 0},       // LATIN SMALL LETTER V
    {0x77, 0x0077, 0},       // LATIN SMALL LETTER W
    {0x78, 0x0078, 0},       // LATIN SMALL LETTER X
    {0x79, 0x0079, 0},       // LATIN SMALL LETTER Y
    {0x7A, 0x007A, 0},       // LATIN SMALL LETTER Z
    {0x7B, 0x007B, 0},       // LEFT CURLY BRACKET
    {0x7C, 0x007C, 0},       // VERTICAL LINE
    {0x7D, 0x007D, 0},       // RIGHT CURLY BRACKET
    {0x7E, 0x007E, 0},       // TILDE
    {0x7F, 0x00A9, 0},       // COPYRIGHT SIGN
    {0x80, 0x00E4, 0},       // LATIN SMALL LETTER A WITH DIAERESIS
    {0x81, 0x00E3, 0},       // LATIN SMALL LETTER A WITH TILDE
    {0x82, 0x00E5, 0},       // LATIN SMALL LETTER A WITH RING ABOVE
    {0x83, 0x00E9, 0},       // LATIN SMALL LETTER E WITH ACUTE
    {0x84, 0x00F6, 0},       // LATIN SMALL LETTER O WITH DIAERESIS
    {0x85, 0x00F5, 0},       // LATIN SMALL LETTER O WITH TILDE
    {0x86, 0x00F8, 0},       // LATIN SMALL LETTER O WITH STROKE
    {0x87, 0x00FC, 0},       // LATIN SMALL LETTER U WITH DIAERESIS
    {0x88, 0x00E7, 0},       // LATIN SMALL LETTER C WITH CEDILLA
    {0x89, 0x00F1, 0},       // LATIN SMALL LETTER N WITH TILDE
    {0x8A, 0x00E6, 0},       // LATIN SMALL LETTER AE
    {0x8B, 0x0153, 0},       // LATIN SMALL LIGATURE OE
    {0x8C, 0x00E1, 0},       // LATIN SMALL LETTER A WITH ACUTE
    {0x8D, 0x00E0, 0},       // LATIN SMALL LETTER A WITH GRAVE
    {0x8E, 0x00E2, 0},       // LATIN SMALL LETTER A WITH CIRCUMFLEX
    {0x8F, 0x00EB, 0},       // LATIN SMALL LETTER E WITH DIAERESIS
    {0x90, 0x00E8, 0},       // LATIN SMALL LETTER E WITH GRAVE
    {0x91, 0x00EA, 0},       // LATIN SMALL LETTER E WITH CIRCUMFLEX
    {0x92, 0x00EF, 0},       // LATIN SMALL LETTER I WITH DIAERESIS
    {0x93, 0x00ED, 0},       // LATIN SMALL LETTER I WITH ACUTE
    {0x94, 0x00EC, 0},       // LATIN SMALL LETTER I WITH GRAVE
    {0x95, 0x00EE, 0},       // LATIN SMALL LETTER I WITH CIRCUMFLEX
    {0x96, 0x00F3, 0},       // LATIN SMALL LETTER O WITH ACUTE
    {0x97, 0x00F2, 0},       // LATIN SMALL LETTER O WITH GRAVE
    {0x98, 0x00F4, 0},       // LATIN SMALL LETTER O WITH CIRCUMFLEX
    {0x99, 0x00FA, 0},       // LATIN SMALL LETTER U WITH ACUTE
    {0x9A, 0x00F9, 0},       // LATIN SMALL LETTER U WITH GRAVE
    {0x9B, 0x00FB, 0},       // LATIN SMALL LETTER U WITH CIRCUMFLEX
    {0x9C, 0x00DF, 0},       // LATIN SMALL LETTER SHARP S
    {0x9D, 0x00A2, 0},       // CENT SIGN
    {0x9E, 0x00A5, 0},       // YEN SIGN
    {0x9F, 0x0060, 0},       // GRAVE ACCENT
    {0xA0, 0x00C4, 0},       // LATIN CAPITAL LETTER A WITH DIAERESIS
    {0xA1, 0x00C3, 0},       // LATIN CAPITAL LETTER A WITH TILDE
    {0xA2, 0x00C5, 0},       // LATIN CAPITAL LETTER A WITH RING ABOVE
    {0xA3, 0x00C9, 0},       // LATIN CAPITAL LETTER E WITH ACUTE
    {0xA4, 0x00D6, 0},       // LATIN CAPITAL LETTER O WITH DIAERESIS
    {0xA5, 0x00D5, 0},       // LATIN CAPITAL LETTER O WITH TILDE
    {0xA6, 0x00D8, 0},       // LATIN CAPITAL LETTER O WITH STROKE
    {0xA7, 0x00DC, 0},       // LATIN CAPITAL LETTER U WITH DIAERESIS
    {0xA8, 0x00C7, 0},       // LATIN CAPITAL LETTER C WITH CEDILLA
    {0xA9, 0x00D1, 0},       // LATIN CAPITAL LETTER N WITH TILDE
    {0xAA, 0x00C6, 0},       // LATIN CAPITAL LETTER AE
    {0xAB, 0x0152, 0},       // LATIN CAPITAL LIGATURE OE
    {0xAC, 0x03B1, 0},       // GREEK SMALL LETTER ALPHA
    {0xAD, 0x03B4, 0},       // GREEK SMALL LETTER DELTA
    {0xAE, 0x03B8, 0},       // GREEK SMALL LETTER THETA
    {0xAF, 0x03BB, 0},       // GREEK SMALL LETTER LAMDA
    {0xB0, 0x00B5, 0x03BC},  // MICRO SIGN / GREEK SMALL LETTER MU
    {0xB1, 0x03C0, 0},       // GREEK SMALL LETTER PI
    {0xB2, 0x03C6, 0x03D5},  // GREEK SMALL LETTER PHI / GREEK PHI SYMBOL
    {0xB3, 0x00A1, 0},       // INVERTED EXCLAMATION MARK
    {0xB4, 0x00BF, 0},       // INVERTED QUESTION MARK
    {0xB6, 0x00A7, 0},       // SECTION SIGN
    {0xB7, 0x00A4, 0},       // CURRENCY SIGN
    {0xB8, 0x00AB, 0},       // LEFT-POINTING DOUBLE ANGLE QUOTATION MARK
    {0xB9, 0x00BB, 0},       // RIGHT-POINTING DOUBLE ANGLE QUOTATION MARK
    {0xBA, 0x00B0, 0},       // DEGREE SIGN
    {0xBB, 0x00F7, 0},       // DIVISION SIGN
    {0xBC, 0x2190, 0},       // LEFTWARDS ARROW
    {0xBD, 0x2192, 0},       // RIGHTWARDS ARROW
    {0xBE, 0x2191, 0},       // UPWARDS ARROW
    {0xBF, 0x2193, 0},       // DOWNWARDS ARROW
}};

// The Unicode character of a QL code, or nullopt when it has none.
std::optional<char32_t> unicode_of_ql(unsigned code);
// The QL code of a Unicode character (either of a code's two), or nullopt.
std::optional<std::uint8_t> ql_of_unicode(char32_t character);

// Where a font in Unicode keeps the codes that have no character of their
// own: the private use character U+E000 + code, so that no glyph is lost.
inline constexpr char32_t ql_private_use_base = 0xE000;
// The character a Unicode font names the code by: its own, or the private
// use one.
char32_t unicode_name_of_ql(unsigned code);
// The QL code a Unicode font's character stands for: a character of the
// QL's set, or a private use character U+E000-U+E0FF; nullopt otherwise.
std::optional<std::uint8_t> ql_of_unicode_name(char32_t character);

}  // namespace fontformats
