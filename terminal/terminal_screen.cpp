/*
 * Turns console calls into ANSI sequences or plain lines on standard output, and the bytes of
 * standard input into key codes. open() saves the terminal's settings and switches them; close()
 * or the signal handler puts them back, guided by two flags at file level. Output passes through
 * emit(), while row_, column_ and line_length_ record where the next text belongs. Input passes
 * through read_byte(), which serves pushed_back_ before standard input, and wait_key() decodes
 * what it returns until a key results.
 */
#include "terminal/terminal_screen.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

#include "host/bios_keys.h"
#include "text/cp437.h"

namespace platform {
namespace {

// The terminal settings found at open, kept where a signal handler can
// reach them: a Ctrl+C on the stop path must not leave the terminal without
// echo. Only async-signal-safe calls are made from the handler.
struct termios saved_terminal;
// Set once tcgetattr has filled saved_terminal, so the handler cannot apply settings that were
// never read.
volatile std::sig_atomic_t terminal_saved = 0;
// Resets the colours, shows the cursor, gives it its default shape and leaves the alternate
// screen. It is a constant, so the handler can write it without building a string.
constexpr std::string_view leave_screen = "\x1b[0m\x1b[?25h\x1b[0 q\x1b[?1049l";
volatile std::sig_atomic_t output_restore_needed = 0;

// Clearing the flag makes a second call do nothing. TCSAFLUSH also discards unread input, so keys
// left over do not reach the shell.
void restore_terminal_settings() {
    if (terminal_saved) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_terminal);
    terminal_saved = 0;
}

extern "C" void restore_and_reraise(int signal_number) {
    restore_terminal_settings();
    if (output_restore_needed) {
        [[maybe_unused]] const auto written =
            ::write(STDOUT_FILENO, leave_screen.data(), leave_screen.size());
    }
    // The default action comes back first, so that the raised signal ends the process and its
    // parent sees the signal as the cause.
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

// PC colour numbers run blue-green-red, ANSI's red-green-blue.
constexpr int ansi_colour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Bit 3 of the foreground picks the bright range; that of the background is dropped. Foreground 12
// on background 1: 12 & 7 = 4 gives ANSI 1, plus 90 is 91; background 1 gives 4 + 40 = 44, so the
// sequence holds 0;91;44.
std::string colour_sequence(std::uint8_t foreground, std::uint8_t background) {
    const int fg = ansi_colour[foreground & 7] + ((foreground & 8) ? 90 : 30);
    const int bg = ansi_colour[background & 7] + 40;
    return "\x1b[0;" + std::to_string(fg) + ";" + std::to_string(bg) + "m";
}

// The characters the PC's text screen shows, control codes as their glyphs.
std::string screen_characters(std::string_view cp437_text) {
    std::string out;
    for (const char c : cp437_text) {
        const auto byte = static_cast<std::uint8_t>(c);
        // A raw control code would be obeyed by the terminal, a line feed moving the cursor, and
        // column_ would no longer match the screen.
        if (byte < 0x20)
            append_utf8(out, cp437_low_glyphs[byte]);
        else if (byte == 0x7F)
            append_utf8(out, 0x2302);
        else
            append_utf8(out, cp437_to_unicode(byte));
    }
    return out;
}

}  // namespace

// Input and output are asked separately, since either can be redirected without the other.
TerminalScreen::TerminalScreen(std::function<void()> input_over)
    : input_is_terminal_(isatty(STDIN_FILENO) != 0),
      output_is_terminal_(isatty(STDOUT_FILENO) != 0),
      input_over_(std::move(input_over)) {}

TerminalScreen::~TerminalScreen() {
    close();
}

void TerminalScreen::emit(std::string_view bytes) {
    // write() may take only part of the bytes; the loop sends the rest from `done` on.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;  // output gone: nothing more can be shown
        done += static_cast<std::size_t>(n);
    }
}

void TerminalScreen::open() {
    // A second open would save the already changed settings as the ones to return to.
    if (is_open_) return;
    is_open_ = true;
    if (input_is_terminal_ && tcgetattr(STDIN_FILENO, &saved_terminal) == 0) {
        terminal_saved = 1;
        struct termios raw = saved_terminal;
        // Without ICANON a key arrives at once, not after Enter. ISIG is left as it was, so where
        // it is on Ctrl+C still raises SIGINT.
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        // read() blocks until one byte is there, so read_byte() can take a result of 0 as the end
        // of input.
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
    }
    if (output_is_terminal_) {
        // Set before the sequence goes out, so that a handler running between the two still leaves
        // the alternate screen.
        output_restore_needed = 1;
        emit("\x1b[?1049h\x1b[0m\x1b[2J\x1b[H");
    }
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        std::signal(signal_number, restore_and_reraise);
    row_ = column_ = line_length_ = 0;
    wrote_on_row_ = false;
}

// The handlers stay installed until the last step: a signal midway still finds in the two flags
// what is left to restore.
void TerminalScreen::close() {
    if (!is_open_) return;
    is_open_ = false;
    if (output_is_terminal_)
        emit(leave_screen);
    else if (wrote_on_row_)
        emit("\n");
    output_restore_needed = 0;
    restore_terminal_settings();
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        std::signal(signal_number, SIG_DFL);
}

void TerminalScreen::move_to(int row, int column) {
    if (output_is_terminal_) {
        // Rows and columns count from 0 here and from 1 in the terminal: move_to(0, 0) sends 1;1.
        emit("\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H");
    } else if (row != row_ && wrote_on_row_) {
        // Plain output: one line for each screen row written, in the order written.
        emit("\n");
        // The new line is empty, so write() pads from its left edge again.
        wrote_on_row_ = false;
        line_length_ = 0;
    }
    row_ = row;
    column_ = column;
}

void TerminalScreen::write(std::string_view cp437_text, std::uint8_t foreground,
                           std::uint8_t background) {
    if (output_is_terminal_) {
        emit(colour_sequence(foreground, background));
    } else if (column_ > line_length_) {
        // Plain output reaches a column with spaces: three characters written, then a move to
        // column 10 of the same row, gives 7 spaces.
        emit(std::string(static_cast<std::size_t>(column_ - line_length_), ' '));
        line_length_ = column_;
    }
    emit(screen_characters(cp437_text));
    // Counts code page 437 bytes, one cell each, not the UTF-8 bytes sent, which can be more.
    column_ += static_cast<int>(cp437_text.size());
    line_length_ = column_;
    if (!cp437_text.empty()) wrote_on_row_ = true;
}

void TerminalScreen::fill(int top, int left, int bottom, int right, std::uint8_t background) {
    // Background colour means nothing in plain output. The second test also keeps the width below
    // from going negative and becoming a huge size.
    if (!output_is_terminal_ || right < left) return;
    // Both edges are included: left 0 and right 79 give 80 blanks.
    const std::string blanks(static_cast<std::size_t>(right - left + 1), ' ');
    for (int r = top; r <= bottom; ++r) {
        emit("\x1b[" + std::to_string(r + 1) + ";" + std::to_string(left + 1) + "H");
        emit(colour_sequence(7, background) + blanks);
    }
    // The fill moved the terminal's cursor; it goes back to where the next write() expects it.
    emit("\x1b[" + std::to_string(row_ + 1) + ";" + std::to_string(column_ + 1) + "H");
}

void TerminalScreen::set_cursor_visible(bool visible) {
    // A steady block, the nearest a terminal has to the PC's half-cell block.
    if (output_is_terminal_) emit(visible ? "\x1b[2 q\x1b[?25h" : "\x1b[?25l");
}

int TerminalScreen::read_byte(int timeout_ms) {
    if (!pushed_back_.empty()) {
        const int byte = pushed_back_.front();
        pushed_back_.pop_front();
        return byte;
    }
    if (input_ended_) return -1;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    // A negative timeout skips poll() and lets read() block. A timeout leaves input_ended_ false,
    // so later calls can still read.
    if (timeout_ms >= 0 && poll(&input, 1, timeout_ms) <= 0) return -1;
    unsigned char byte = 0;
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
        if (n == 1) return byte;
        // A signal that interrupts the read is no end of input; a result of 0 or another error is,
        // for good.
        if (n < 0 && errno == EINTR) continue;
        input_ended_ = true;
        return -1;
    }
}

// The terminal's sequences for the PC's extended keys (xterm and VT220
// forms); an unknown sequence is dropped whole.
KeyCode TerminalScreen::read_escape_sequence() {
    // The Esc key sends 0x1B alone, while a sequence's other bytes follow at once: 30 ms of
    // silence means the key itself.
    const int second = read_byte(30);
    if (second < 0) return 27;
    if (second != '[' && second != 'O') {
        // Esc and then an ordinary key: the second byte is kept for the next read_byte().
        pushed_back_.push_back(second);
        return 27;
    }
    std::string parameters;
    int final_byte = read_byte(30);
    // Collects bytes 0x20 to 0x3F; the first one outside ends the sequence. Esc [ 3 ~ gives "3"
    // and '~', which is Del. A timeout gives -1, ends the loop too and returns 0.
    while (final_byte >= 0x20 && final_byte < 0x40) {
        parameters += static_cast<char>(final_byte);
        final_byte = read_byte(30);
    }
    const auto key = [](NamedKey k) { return *named_key_code(k, Modifier::none); };
    switch (final_byte) {
        case 'A':
            return key(NamedKey::up);
        case 'B':
            return key(NamedKey::down);
        case 'C':
            return key(NamedKey::right);
        case 'D':
            return key(NamedKey::left);
        case 'H':
            return key(NamedKey::home);
        case 'F':
            return key(NamedKey::end);
        case 'P':
            return key(NamedKey::f1);
        case 'Q':
            return key(NamedKey::f2);
        case 'R':
            return key(NamedKey::f3);
        case 'S':
            return key(NamedKey::f4);
        case '~':
            break;
        default:
            return 0;
    }
    // atoi stops at the semicolon, so "3;5" counts as 3 and a modifier is ignored.
    const int number = parameters.empty() ? 0 : std::atoi(parameters.c_str());
    switch (number) {
        case 1:
        case 7:
            return key(NamedKey::home);
        case 2:
            return key(NamedKey::ins);
        case 3:
            return key(NamedKey::del);
        case 4:
        case 8:
            return key(NamedKey::end);
        case 5:
            return key(NamedKey::pgup);
        case 6:
            return key(NamedKey::pgdn);
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            // Needs f1 to f5 consecutive in NamedKey: 15 gives f1 + 4, which is f5.
            return key(static_cast<NamedKey>(static_cast<int>(NamedKey::f1) + number - 11));
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            // The numbering skips 16, hence a second base: 17 is f6 and 21 is f10.
            return key(static_cast<NamedKey>(static_cast<int>(NamedKey::f6) + number - 17));
        case 23:
            return key(NamedKey::f11);
        case 24:
            return key(NamedKey::f12);
        default:
            return 0;
    }
}

KeyCode TerminalScreen::read_utf8_character(int lead) {
    std::string sequence(1, static_cast<char>(lead));
    const std::size_t length = utf8_sequence_length(static_cast<std::uint8_t>(lead));
    // The wait is bounded, so a character cut short cannot block. The bytes C3 B1 (ñ) become the
    // single code 164.
    for (std::size_t i = 1; i < length; ++i) {
        const int next = read_byte(30);
        if (next < 0) break;
        sequence += static_cast<char>(next);
    }
    const auto cp437 = utf8_to_cp437(sequence);
    if (!cp437 || cp437->size() != 1) return 0;  // a character code page 437 lacks is dropped
    return static_cast<std::uint8_t>((*cp437)[0]);
}

KeyCode TerminalScreen::wait_key() {
    for (;;) {
        const int byte = read_byte(-1);
        if (byte < 0) {
            // The end of input answers the stop path's wait for SPACE; should
            // anything wait again, the run ends as the stop path would.
            if (end_space_delivered_) input_over_();
            end_space_delivered_ = true;
            return ' ';
        }
        // 0 stands for no key. Esc begins a sequence only on a terminal; in redirected input it is
        // a key by itself.
        KeyCode key = 0;
        if (byte == 0x1B)
            key = input_is_terminal_ ? read_escape_sequence() : 27;
        else if (byte == '\n' || byte == '\r')
            key = 13;
        else if (byte == 0x7F)
            key = 8;
        else if (byte >= 0x80)
            key = read_utf8_character(byte);
        else
            key = static_cast<KeyCode>(byte);
        // A dropped sequence or character, or a zero byte, sends the loop on to the next byte.
        if (key != 0) return key;
    }
}

bool TerminalScreen::key_waiting() {
    // The end of input counts as a key because wait_key() then answers without blocking.
    if (!pushed_back_.empty() || input_ended_) return true;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 5) > 0) return true;
    return false;
}

// The bell has no settable pitch, so the frequency goes unused; the caller is held for the whole
// duration.
void TerminalScreen::play(std::uint16_t, std::uint32_t duration_ms) {
    if (output_is_terminal_) emit("\a");
    std::this_thread::sleep_for(std::chrono::milliseconds(duration_ms));
}

}  // namespace platform
