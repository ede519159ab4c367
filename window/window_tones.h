// The window's speaker: tones as square waves through SDL audio. The device
// is opened for each tone only; while a tone sounds the program sleeps on
// the window's events, so the screen stays shown and keys typed meanwhile
// are kept. Without an audio driver or device every tone is a silent wait.
#pragma once

#include <cstdint>

#include "host/host.h"
#include "window/window_keyboard.h"
#include "window/window_screen.h"

namespace platform {

class WindowTones final : public ToneOutput {
public:
    WindowTones(WindowScreen& screen, WindowKeyboard& keyboard);
    WindowTones(const WindowTones&) = delete;
    WindowTones& operator=(const WindowTones&) = delete;

    void play(std::uint16_t frequency_hz, std::uint32_t duration_ms) override;

private:
    // An audio device for one tone (0: none, the tone is a silent wait).
    std::uint32_t open_audio();

    WindowScreen& screen_;
    WindowKeyboard& keyboard_;
    bool audio_failed_ = false;  // no audio driver or device: tones are silent waits
    int audio_rate_ = 0;
};

}  // namespace platform
