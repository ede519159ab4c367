#include "window/window_tones.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

constexpr int audio_amplitude = 6000;
constexpr Uint16 audio_buffer_samples = 1024;

}  // namespace

WindowTones::WindowTones(WindowScreen& screen, WindowKeyboard& keyboard)
    : screen_(screen), keyboard_(keyboard) {}

std::uint32_t WindowTones::open_audio() {
    if (audio_failed_) return 0;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        audio_failed_ = true;  // no audio driver: every tone is a silent wait
        return 0;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = audio_buffer_samples;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        audio_failed_ = true;  // no device: the same
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    audio_rate_ = have.freq;
    return device;
}

void WindowTones::play(std::uint16_t frequency_hz, std::uint32_t duration_ms) {
    screen_.present_changes();
    const Uint32 start = SDL_GetTicks();
    // The device is open only while a tone sounds: an open SDL device keeps
    // its audio thread awake even when it plays nothing.
    const SDL_AudioDeviceID device = frequency_hz > 0 && duration_ms > 0 ? open_audio() : 0;
    if (device != 0) {
        const auto count =
            static_cast<std::size_t>(static_cast<std::uint64_t>(audio_rate_) * duration_ms / 1000);
        std::vector<Sint16> samples(count);
        const double half_period = static_cast<double>(audio_rate_) / (2.0 * frequency_hz);
        for (std::size_t i = 0; i < count; ++i)
            samples[i] = (static_cast<std::uint64_t>(static_cast<double>(i) / half_period) % 2 == 0)
                             ? static_cast<Sint16>(audio_amplitude)
                             : static_cast<Sint16>(-audio_amplitude);
        SDL_QueueAudio(device, samples.data(), static_cast<Uint32>(count * sizeof(Sint16)));
        SDL_PauseAudioDevice(device, 0);
    }
    // Asleep until the tone has ended; keys typed meanwhile are kept.
    for (Uint32 elapsed = SDL_GetTicks() - start; elapsed < duration_ms;
         elapsed = SDL_GetTicks() - start)
        keyboard_.wait_for_events(static_cast<int>(duration_ms - elapsed));
    if (device == 0) return;
    // The device starts a little late: let the queue run out, and the last
    // buffer play, before closing it.
    for (int waited = 0; SDL_GetQueuedAudioSize(device) > 0 && waited < 250; waited += 5)
        SDL_Delay(5);
    SDL_Delay(static_cast<Uint32>(1000 * audio_buffer_samples / std::max(audio_rate_, 1)));
    SDL_CloseAudioDevice(device);
}

}  // namespace platform
