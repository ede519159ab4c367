// The window host: the 640 x 480 surface shown in an SDL2 window scaled by
// a whole factor, keys from the window's keyboard as the BIOS would deliver
// them, the mouse and files dropped on the window as pointer actions in
// screen pixels, tones as square waves through SDL audio. The window is refreshed
// lazily, only while the editor waits and only when a pixel changed.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/host.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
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
    void present_if_changed();
    // Sleeps on the event queue for at most timeout_ms, then takes every
    // event that has arrived.
    void take_events(std::uint32_t timeout_ms);
    void handle_event(const SDL_Event& event);
    void handle_key_down(const SDL_KeyboardEvent& key);
    void handle_text(const char* utf8);
    void handle_pointer(const SDL_Event& event);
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
    std::vector<std::uint32_t> argb_;
    std::vector<std::uint8_t> presented_;  // the pixels the window shows now
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool needs_redraw_ = false;     // the window lost its picture (exposed, resized)
    bool swallow_text_ = false;     // the key just delivered also arrives as text: drop that
    std::deque<InputEvent> typed_;  // keys and pointer actions, in the order they came
    bool audio_failed_ = false;     // no audio driver or device: tones are silent waits
    int audio_rate_ = 0;
};

}  // namespace platform
