#include "font/c_text.h"

#include <cctype>

#include "font/c_text_lines.h"

namespace font {

std::vector<std::uint8_t> c_text_bytes(const QlFont& font) {
    std::vector<std::uint8_t> text;
    // The editor writes in DOS text mode, which stores each line feed as
    // carriage return + line feed.
    for (const std::string& line : font_text_lines(ql_font_bytes(font))) {
        text.insert(text.end(), line.begin(), line.end());
        text.push_back('\r');
        text.push_back('\n');
    }
    return text;
}

namespace {

constexpr std::size_t largest_count = 2 + 256 * ql_glyph_rows;

// A cursor over the text that skips blanks and C comments and knows its
// line number for messages.
class CText {
public:
    explicit CText(std::span<const std::uint8_t> text) : text_(text) {}

    // Skips blanks and comments; false when an unclosed comment ends the text.
    bool skip_blanks() {
        while (at_ < text_.size()) {
            const char ch = peek();
            if (ch == '\n') {
                ++line_;
                ++at_;
            } else if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\f' || ch == '\v') {
                ++at_;
            } else if (ch == '/' && next() == '*') {
                const std::size_t opened_line = line_;
                at_ += 2;
                while (at_ < text_.size() && !(peek() == '*' && next() == '/')) {
                    if (peek() == '\n') ++line_;
                    ++at_;
                }
                if (at_ >= text_.size()) {
                    line_ = opened_line;
                    return false;
                }
                at_ += 2;
            } else if (ch == '/' && next() == '/') {
                while (at_ < text_.size() && peek() != '\n') ++at_;
            } else {
                break;
            }
        }
        return true;
    }
    bool at_end() const { return at_ >= text_.size(); }
    char peek() const { return static_cast<char>(text_[at_]); }
    char next() const { return at_ + 1 < text_.size() ? static_cast<char>(text_[at_ + 1]) : '\0'; }
    void advance() { ++at_; }
    std::size_t line() const { return line_; }

    // The word at the cursor: letters, digits and '_' (a number with its
    // prefix and any suffix, so that "12u" or "1x" is one bad token).
    std::string word() {
        std::string token;
        while (at_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(peek())) || peek() == '_'))
            token += static_cast<char>(text_[at_++]);
        return token;
    }

private:
    std::span<const std::uint8_t> text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
};

// A C integer constant of one byte: decimal, 0x hexadecimal or 0 octal.
std::optional<unsigned> byte_value(const std::string& token) {
    int base = 10;
    std::size_t start = 0;
    if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
        base = 16;
        start = 2;
    } else if (token.size() > 1 && token[0] == '0') {
        base = 8;
        start = 1;
    }
    unsigned value = 0;
    for (std::size_t i = start; i < token.size(); ++i) {
        const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(token[i])));
        const int digit = std::isdigit(static_cast<unsigned char>(ch))
                              ? ch - '0'
                              : (ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : 99);
        if (digit >= base) return std::nullopt;
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (value > 0xFFFF) return value;  // far enough to be refused, short of overflowing
    }
    return value;
}

std::string at_line(std::size_t line) {
    return "line " + std::to_string(line) + ": ";
}

// The numbers from after the '{' to the '}'.
base::Result<std::vector<std::uint8_t>> initialiser_numbers(CText& text) {
    std::vector<std::uint8_t> numbers;
    for (;;) {
        if (!text.skip_blanks()) {
            return base::error(at_line(text.line()) + "a comment is never closed");
        }
        if (text.at_end()) {
            return base::error(at_line(text.line()) + "the text ends before the closing '}'");
        }
        if (text.peek() == '}') break;
        const std::size_t line = text.line();
        const std::string token = text.word();
        if (token.empty()) {
            return base::error(at_line(line) + "'" + std::string(1, text.peek()) + "' where a number belongs");
        }
        const auto value = byte_value(token);
        if (!value) {
            return base::error(at_line(line) + "'" + token + "' is not a number");
        }
        if (*value > 255) {
            return base::error(at_line(line) + token + " does not fit in a byte");
        }
        if (numbers.size() == largest_count) {
            return base::error(at_line(line) + "more than " + std::to_string(largest_count) +
                    " numbers, more than a QL font holds");
        }
        numbers.push_back(static_cast<std::uint8_t>(*value));
        if (!text.skip_blanks() || text.at_end()) continue;  // reported on the next round
        if (text.peek() == ',') {
            text.advance();
        } else if (text.peek() != '}') {
            return base::error(at_line(text.line()) + "a comma is missing after " + token);
        }
    }
    return numbers;
}

}  // namespace

base::Result<QlFont> parse_c_text(std::span<const std::uint8_t> text) {
    CText cursor(text);
    // The declaration in front, if any, is passed over up to the brace.
    for (;;) {
        if (!cursor.skip_blanks()) {
            return base::error(at_line(cursor.line()) + "a comment is never closed");
        }
        if (cursor.at_end()) {
            return base::error("not a C initialiser: no '{' in the text");
        }
        if (cursor.peek() == '{') break;
        cursor.advance();
    }
    cursor.advance();
    const auto numbers = initialiser_numbers(cursor);
    if (!numbers) return numbers.error();
    const std::string closing = at_line(cursor.line());
    if (numbers->size() < 2) {
        return base::error(closing + std::to_string(numbers->size()) +
                " numbers, fewer than the 2 of a QL font's header");
    }
    const unsigned first = (*numbers)[0];
    const unsigned count = unsigned{(*numbers)[1]} + 1;
    const std::size_t expected = 2 + ql_glyph_rows * count;
    if (numbers->size() != expected) {
        return base::error(closing + std::to_string(numbers->size()) + " numbers, but the header " +
                std::to_string(first) + ", " + std::to_string(count - 1) + " needs " +
                std::to_string(expected));
    }
    return parse_ql_font(*numbers);
}

}  // namespace font
