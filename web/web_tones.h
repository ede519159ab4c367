// The page's speaker: tones as square waves through Web Audio. The editor
// waits for a tone's end with the page's event loop running, so keys typed
// meanwhile are kept. Before the page's first key or click (browsers start
// sound only then), or without Web Audio, every tone is a silent wait.
#pragma once

#include <cstdint>

#include "host/host.h"
#include "web/web_screen.h"

namespace platform {

class WebTones final : public ToneOutput {
public:
    explicit WebTones(WebScreen& screen) : screen_(screen) {}

    void play(std::uint16_t frequency_hz, std::uint32_t duration_ms) override;

private:
    WebScreen& screen_;
};

}  // namespace platform
