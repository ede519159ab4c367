// The PC's services as the editor expects them: the graphics screen, the
// keyboard (with the mouse), the speaker and the text screen, and the options
// that choose a host. Each backend folder (window/, headless/, terminal/)
// implements them, and platform/host_factory.h puts one host together; the
// layers above use only these interfaces and never learn which host runs.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// What the BIOS would have delivered: the code page 437 character 1-255, or
// 0x100 + the PC scan code for an extended key. 0 is no key.
using KeyCode = std::uint16_t;

// Not a key: the window's close button was pressed. The key layer answers it
// with the quit question wherever the editor is.
inline constexpr KeyCode key_close_request = 0xFFFF;

inline constexpr int surface_width = 640;
inline constexpr int surface_height = 480;

// The 640 x 480 graphics screen: one colour index 0-15 per pixel, row-major,
// and which of its 8 x 16 blocks (the character cells) changed since the
// window last showed it. Whoever changes pixels marks them; the window
// converts and shows only the marked blocks, during waits, and clears the
// marks. A mark costs a few bit operations, so drawing never slows for it.
struct Surface {
    static constexpr int block_width = 8;
    static constexpr int block_height = 16;
    static constexpr int block_columns = surface_width / block_width;  // 80
    static constexpr int block_rows = surface_height / block_height;   // 30
    using BlockRow = std::bitset<block_columns>;                       // bit c: block column c

    std::array<std::uint8_t, surface_width * surface_height> pixels{};

    std::uint8_t& at(int x, int y) {
        return pixels[static_cast<std::size_t>(y * surface_width + x)];
    }
    std::uint8_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * surface_width + x)];
    }

    // Marks the blocks that the inclusive pixel rectangle touches; the part
    // off the surface is ignored.
    void mark_changed(int x1, int y1, int x2, int y2) {
        x1 = x1 < 0 ? 0 : x1;
        y1 = y1 < 0 ? 0 : y1;
        x2 = x2 >= surface_width ? surface_width - 1 : x2;
        y2 = y2 >= surface_height ? surface_height - 1 : y2;
        if (x1 > x2 || y1 > y2) return;
        const int first = x1 / block_width;
        const int count = x2 / block_width - first + 1;
        // A few bits set one by one cost less than shifting 80-bit masks.
        BlockRow columns;
        for (int column = first; column < first + count; ++column)
            columns.set(static_cast<std::size_t>(column));
        for (int row = y1 / block_height; row <= y2 / block_height; ++row)
            changed_[static_cast<std::size_t>(row)] |= columns;
        any_changed_ = true;
    }
    void mark_all_changed() { mark_changed(0, 0, surface_width - 1, surface_height - 1); }
    bool any_changed() const { return any_changed_; }
    // The changed blocks of a block row.
    const BlockRow& changed_blocks(int block_row) const {
        return changed_[static_cast<std::size_t>(block_row)];
    }
    void clear_changes() {
        changed_ = {};
        any_changed_ = false;
    }

private:
    std::array<BlockRow, block_rows> changed_{};
    bool any_changed_ = false;
};

// The standard 16-colour palette as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> palette_rgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The graphics screen of a host.
class GraphicsScreen {
public:
    virtual ~GraphicsScreen() = default;
    // Opens the screen cleared to colour 0; false when none can be had.
    virtual bool open() = 0;
    // Closes the screen (the video mode found at start comes back).
    virtual void close() = 0;
    // The pixels; valid between open and close.
    virtual Surface& surface() = 0;
};

// A mouse action in the window, or a file dropped on it. Positions are
// pixels of the 640 x 480 screen, already taken through the window's scale
// and letterbox; only the left button counts, and motion is reported only
// while it is held (the one use of motion is a drag).
struct PointerAction {
    enum class Kind : std::uint8_t { press, motion, release, wheel, drop };
    Kind kind = Kind::press;
    int x = 0;  // press, motion, release
    int y = 0;
    int notches = 0;   // wheel: positive away from the user (up), negative down
    std::string path;  // drop: the file's path as the desktop names it (UTF-8)
    bool operator==(const PointerAction&) const = default;
};

// One thing a wait delivers: a key, or (key 0) a pointer action. Keys and
// pointer actions come in the order they happened.
struct InputEvent {
    KeyCode key = 0;
    PointerAction pointer;
    bool is_key() const { return key != 0; }
    bool operator==(const InputEvent&) const = default;
};

// The keyboard (and the window's mouse). Keys typed ahead wait in order;
// none is dropped or merged.
class KeySource {
public:
    virtual ~KeySource() = default;
    // Blocks until a key or pointer action arrives (presenting the screen
    // meanwhile) and returns it.
    virtual InputEvent wait_input() = 0;
    // True when a key or pointer action is waiting. When none is, a host
    // whose keyboard sends events (the window) sleeps until something
    // arrives that a polling caller must answer: a key or pointer action, or
    // a change of the Caps Lock state since caps_lock() last told it, and
    // then returns false for the latter; a loop of polls therefore never
    // spins. The others answer within milliseconds.
    virtual bool key_waiting() = 0;
    // The keyboard's real Caps Lock state.
    virtual bool caps_lock() = 0;
    // Ends the program at once when the display the keys come from is gone,
    // as waiting for a key would; returns at once otherwise, without taking
    // a key. Keys typed ahead (a key script) call it, so that a lost display
    // ends a long script too. A source without a display does nothing.
    virtual void end_if_display_lost() {}
};

// The speaker.
class ToneOutput {
public:
    virtual ~ToneOutput() = default;
    // Sounds a square wave and returns when it has ended (asleep, not spinning).
    virtual void play(std::uint16_t frequency_hz, std::uint32_t duration_ms) = 0;
};

// The 80 x 25 colour text screen of the stop path. Positions count from its
// top-left corner; texts are code page 437.
class TextConsole {
public:
    virtual ~TextConsole() = default;
    // Takes over the terminal and clears it.
    virtual void open() = 0;
    // Gives the terminal back as it was found.
    virtual void close() = 0;
    virtual void move_to(int row, int column) = 0;
    // Writes at the cursor in the given colours (background 0-7) and moves it on.
    virtual void write(std::string_view cp437_text, std::uint8_t foreground,
                       std::uint8_t background) = 0;
    // Fills the inclusive rectangle with blanks on the colour.
    virtual void fill(int top, int left, int bottom, int right, std::uint8_t background) = 0;
    virtual void set_cursor_visible(bool visible) = 0;
};

// How the program was asked to run (from the command line).
struct HostOptions {
    enum class Kind { window, headless, text_screen } kind = Kind::window;
    std::string key_script_path;  // empty: no script
    std::string key_script_text;  // a script given inline (tests); used when no path is given
    // Called instead of ending the run when a headless key script has run out
    // (tests throw from it); must not return.
    std::function<void()> script_end_hook;
    std::string screenshot_path;  // empty: none
    std::string sound_log_path;   // empty: none
    int scale = 0;                // 0: the largest factor that fits the desktop
    bool fullscreen = false;
    bool no_graphics = false;  // behave as on a PC without VGA: no graphics screen
};

}  // namespace platform
