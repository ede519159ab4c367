/*
 * Starts a tone on the page and sleeps out its duration; a frequency of 0 is a silent wait.
 */
#include "web/web_tones.h"

#include <emscripten.h>

namespace platform {
namespace {

EM_JS(void, web_start_tone, (int frequency_hz, int duration_ms),
      { MarbetaWeb.startTone(frequency_hz, duration_ms); });
EM_ASYNC_JS(void, web_wait_ms, (int duration_ms), { await MarbetaWeb.sleep(duration_ms); });

}  // namespace

void WebTones::play(std::uint16_t frequency_hz, std::uint32_t duration_ms) {
    // Comes before the early return, so a tone of no length still shows the screen's changes.
    screen_.present_changes();
    if (duration_ms == 0) return;
    const int duration = static_cast<int>(duration_ms);
    if (frequency_hz > 0) web_start_tone(frequency_hz, duration);
    web_wait_ms(duration);
}

}  // namespace platform
