// A client of the benchmarks' X server that reads a window's pixels back
// from the server, as a user would see them on the screen, and presses keys
// through XTest, so that the time from a key to the pixel it changes is
// taken outside the program, between two moments of the same clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"

struct _XDisplay;

namespace bench {

using Clock = std::chrono::steady_clock;

class XScreen {
public:
    // A connection to the display (":N"); connected() is false when it failed
    // or the server lacks XTest.
    explicit XScreen(const std::string& display);
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool connected() const { return display_ != nullptr; }

    // The mapped top-level window of that title, 0 when there is none (yet).
    unsigned long window_named(const std::string& title);
    // The window's size in pixels, width then height; nullopt when it is gone.
    std::optional<std::pair<int, int>> size(unsigned long window);
    // The window's pixels in the rectangle as 0xRRGGBB, row by row; empty when
    // they cannot be read (the window is not mapped yet, or is gone).
    std::vector<std::uint32_t> pixels(unsigned long window, const base::PixelRect& rect);

    // Gives the window the keyboard.
    void focus(unsigned long window);
    // Presses or releases the key of the keysym; the moment just before the
    // server was asked.
    Clock::time_point press(unsigned long keysym);
    void release(unsigned long keysym);

private:
    _XDisplay* display_ = nullptr;
};

}  // namespace bench
