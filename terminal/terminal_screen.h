// The text screen of the stop path, played by the terminal: ANSI colours and
// cursor positions on a terminal (in its alternate screen, so the terminal
// comes back as it was found), plain lines when standard output is a file
// or a pipe. Keys are read from standard input without echo; when standard
// input is not a terminal its bytes are the keys, and its end delivers one
// SPACE, which is what the stop path waits for.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>

#include "host/host.h"

namespace platform {

class TerminalScreen final : public TextConsole, public KeySource, public ToneOutput {
public:
    // `input_over` is called, and must not return, when a key is waited for
    // again after the end of input delivered its SPACE.
    explicit TerminalScreen(std::function<void()> input_over);
    ~TerminalScreen() override;
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    void open() override;
    void close() override;
    void move_to(int row, int column) override;
    void write(std::string_view cp437_text, std::uint8_t foreground,
               std::uint8_t background) override;
    void fill(int top, int left, int bottom, int right, std::uint8_t background) override;
    void set_cursor_visible(bool visible) override;

    // The terminal has keys only.
    InputEvent wait_input() override { return InputEvent{wait_key(), {}}; }
    KeyCode wait_key();
    bool key_waiting() override;
    // A terminal does not tell its keyboard's lock state.
    bool caps_lock() override { return false; }

    // The terminal bell (on a terminal), then a real wait of the tone's length.
    void play(std::uint16_t frequency_hz, std::uint32_t duration_ms) override;

private:
    int read_byte(int timeout_ms);  // -1 at the end of input or on timeout
    KeyCode read_escape_sequence();
    KeyCode read_utf8_character(int lead);
    void emit(std::string_view bytes);

    bool input_is_terminal_;
    bool output_is_terminal_;
    bool is_open_ = false;
    bool input_ended_ = false;
    bool end_space_delivered_ = false;
    int row_ = 0;
    int column_ = 0;
    bool wrote_on_row_ = false;  // plain output: the current line holds text
    int line_length_ = 0;        // plain output: characters on the current line
    std::deque<int> pushed_back_;
    std::function<void()> input_over_;
};

}  // namespace platform
