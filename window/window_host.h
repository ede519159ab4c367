// The window host: the 640 x 480 surface shown in an SDL2 window scaled by
// a whole factor, keys from the window's keyboard as the BIOS would deliver
// them, the mouse and files dropped on the window as pointer actions in
// screen pixels, tones as square waves through SDL audio. The window is refreshed
// lazily, only while the editor waits, and only where blocks of the surface
// changed: those are converted, scaled into the window's own framebuffer and
// sent to the display, nothing else. Every wait sleeps on SDL's event queue
// with no timeout, so an editor waiting for a key costs nothing.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "host/host.h"
#include "window/palette_rows.h"
#include "window/x_connection.h"
#include "window/x_presenter.h"

struct SDL_Rect;
struct SDL_Window;
struct SDL_Surface;
union SDL_Event;
struct SDL_KeyboardEvent;

namespace platform {

class WindowHost final : public GraphicsScreen, public KeySource, public ToneOutput {
public:
    explicit WindowHost(const HostOptions& options);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // False when SDL video cannot start or no window opens (no VGA).
    bool open() override;
    void close() override;
    Surface& surface() override { return *surface_; }

    InputEvent wait_input() override;
    bool key_waiting() override;
    bool caps_lock() override;

    void play(std::uint16_t frequency_hz, std::uint32_t duration_ms) override;

private:
    // Where the 640 x 480 picture sits in the window's framebuffer.
    struct Layout {
        int width = 0;  // the framebuffer's size
        int height = 0;
        int scale = 1;
        int left = 0;  // the picture's top-left corner (negative: cut off)
        int top = 0;
        bool operator==(const Layout&) const = default;
    };

    SDL_Surface* framebuffer();
    void present_changes();
    void fit_to(const SDL_Surface& target);
    std::vector<SDL_Rect> draw_differing_blocks(SDL_Surface& target);
    Surface::BlockRow take_differing_blocks(int row);
    // Converts and scales the picture's pixel rectangle into the framebuffer.
    void draw_picture_rect(SDL_Surface& target, int x, int y, int width, int height);
    // Sleeps until events have arrived that the caller must answer (a key,
    // a Caps Lock change, a redraw), taking every event meanwhile; with
    // timeout_ms >= 0 (a tone's end) for at most that long.
    void wait_for_events(int timeout_ms);
    bool take_queued_events();
    void handle_event(const SDL_Event& event);
    void handle_key_down(const SDL_KeyboardEvent& key);
    void handle_text(const char* utf8);
    void handle_pointer(const SDL_Event& event);
    // The picture's pixel under a window position, clamped into the
    // picture; `inside` tells whether it was there.
    struct PicturePixel {
        int x = 0;
        int y = 0;
        bool inside = false;
    };
    PicturePixel picture_pixel(int window_x, int window_y) const;
    void push_key(KeyCode key) { typed_.push_back(InputEvent{key, {}}); }
    void toggle_fullscreen();
    // An audio device for one tone (0: none, the tone is a silent wait).
    std::uint32_t open_audio();
    int fitting_scale() const;

    int scale_;
    bool fullscreen_;
    int windowed_width_ = 0;  // the window's size before it went full screen
    int windowed_height_ = 0;
    std::unique_ptr<Surface> surface_ = std::make_unique<Surface>();
    std::vector<std::uint8_t> presented_;  // the pixels the window shows now
    SDL_Window* window_ = nullptr;
    std::unique_ptr<XConnection> x_connection_;  // on X11: the waits sleep on it
    std::unique_ptr<XPresenter> x_presenter_;    // on X11: presents without a round trip
    const SDL_Surface* last_framebuffer_ = nullptr;  // the one drawn into last
    Layout layout_;
    std::uint32_t mapped_format_ = 0;  // the framebuffer format of palette_table_
    PaletteTable palette_table_;       // the palette in that format
    std::vector<std::uint32_t> row_buffer_;           // one scaled row, for formats not 32-bit
    bool needs_redraw_ = false;        // the window lost its picture (exposed, resized)
    bool swallow_text_ = false;        // the key just delivered also arrives as text: drop that
    bool caps_lock_ = false;           // the lock state as the key events last told it
    bool caps_lock_reported_ = false;  // the state last answered by caps_lock()
    std::deque<InputEvent> typed_;     // keys and pointer actions, in the order they came
    bool closing_ = false;             // close() runs (an exit handler may call it again)
    bool audio_failed_ = false;        // no audio driver or device: tones are silent waits
    int audio_rate_ = 0;
};

}  // namespace platform
