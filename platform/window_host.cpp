#include "platform/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/bios_keys.h"
#include "platform/cp437.h"

namespace platform {
namespace {

std::optional<NamedKey> named_key_of(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return NamedKey::enter;
        case SDLK_ESCAPE:
            return NamedKey::esc;
        case SDLK_TAB:
            return NamedKey::tab;
        case SDLK_BACKSPACE:
            return NamedKey::backspace;
        case SDLK_INSERT:
            return NamedKey::ins;
        case SDLK_DELETE:
            return NamedKey::del;
        case SDLK_HOME:
            return NamedKey::home;
        case SDLK_END:
            return NamedKey::end;
        case SDLK_PAGEUP:
            return NamedKey::pgup;
        case SDLK_PAGEDOWN:
            return NamedKey::pgdn;
        case SDLK_UP:
            return NamedKey::up;
        case SDLK_DOWN:
            return NamedKey::down;
        case SDLK_LEFT:
            return NamedKey::left;
        case SDLK_RIGHT:
            return NamedKey::right;
        default:
            break;
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<NamedKey>(static_cast<int>(NamedKey::f1) + (sym - SDLK_F1));
    return std::nullopt;
}

// The keypad's cursor keys, which it is with Num Lock off.
std::optional<NamedKey> keypad_key_of(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_KP_0:
            return NamedKey::ins;
        case SDL_SCANCODE_KP_PERIOD:
            return NamedKey::del;
        case SDL_SCANCODE_KP_1:
            return NamedKey::end;
        case SDL_SCANCODE_KP_2:
            return NamedKey::down;
        case SDL_SCANCODE_KP_3:
            return NamedKey::pgdn;
        case SDL_SCANCODE_KP_4:
            return NamedKey::left;
        case SDL_SCANCODE_KP_6:
            return NamedKey::right;
        case SDL_SCANCODE_KP_7:
            return NamedKey::home;
        case SDL_SCANCODE_KP_8:
            return NamedKey::up;
        case SDL_SCANCODE_KP_9:
            return NamedKey::pgup;
        default:
            return std::nullopt;
    }
}

constexpr int audio_amplitude = 6000;
constexpr Uint16 audio_buffer_samples = 1024;

}  // namespace

WindowHost::WindowHost(const HostOptions& options)
    : scale_(options.scale),
      fullscreen_(options.fullscreen),
      argb_(static_cast<std::size_t>(surface_width * surface_height)),
      presented_(static_cast<std::size_t>(surface_width * surface_height)) {
    // Signals end the program as signals do; only the window's close button
    // is a close request.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // A 640 x 480 picture scaled by whole pixels needs no GPU: the software
    // renderer drawing straight into the window's own framebuffer keeps the
    // OpenGL driver (with Mesa, some 90 MB resident) out of the process. The
    // environment's SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still
    // choose otherwise.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

WindowHost::~WindowHost() {
    close();
    SDL_Quit();
}

int WindowHost::fitting_scale() const {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return std::max(1, std::min(usable.w / surface_width, usable.h / surface_height));
}

bool WindowHost::open() {
    if (window_ != nullptr) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const int scale = scale_ > 0 ? scale_ : fitting_scale();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Marbeta", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               surface_width * scale, surface_height * scale, flags);
    if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ != nullptr)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, surface_width, surface_height);
    if (texture_ == nullptr) {
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, surface_width, surface_height);
    // The picture keeps its aspect and whole-pixel scaling however the
    // window is sized; the rest of the window stays black.
    SDL_RenderSetLogicalSize(renderer_, surface_width, surface_height);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    SDL_StartTextInput();
    surface_->pixels.fill(0);
    surface_->changed = true;
    needs_redraw_ = true;
    present_if_changed();
    return true;
}

void WindowHost::close() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
    }
    const bool was_started = window_ != nullptr || SDL_WasInit(SDL_INIT_VIDEO) != 0;
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (was_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowHost::present_if_changed() {
    if (window_ == nullptr || !(surface_->changed || needs_redraw_)) return;
    // Drawing marks the surface changed even when it paints what was there
    // (the text field redraws its cursor cell on every poll): only pixels
    // that really differ from the picture shown are worth a refresh.
    const bool same_pixels =
        std::memcmp(presented_.data(), surface_->pixels.data(), surface_->pixels.size()) == 0;
    surface_->changed = false;
    if (same_pixels && !needs_redraw_) return;
    std::memcpy(presented_.data(), surface_->pixels.data(), surface_->pixels.size());
    for (std::size_t i = 0; i < argb_.size(); ++i)
        argb_[i] = 0xFF000000u | palette_rgb[surface_->pixels[i] & 15u];
    SDL_UpdateTexture(texture_, nullptr, argb_.data(), surface_width * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    needs_redraw_ = false;
}

void WindowHost::take_events(std::uint32_t timeout_ms) {
    if (window_ == nullptr) {
        // No window, no events: the wait is only a sleep.
        SDL_Delay(timeout_ms);
        return;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(timeout_ms)) == 0) return;
    handle_event(event);
    while (SDL_PollEvent(&event) != 0) handle_event(event);
}

void WindowHost::handle_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            push_key(key_close_request);
            break;
        case SDL_KEYDOWN:
            handle_key_down(event.key);
            break;
        case SDL_TEXTINPUT:
            handle_text(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            handle_pointer(event);
            break;
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
            if (event.type == SDL_DROPFILE && event.drop.file != nullptr)
                typed_.push_back(InputEvent{
                    0, PointerAction{PointerAction::Kind::drop, 0, 0, 0, event.drop.file}});
            SDL_free(event.drop.file);  // SDL hands the text over to the receiver
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED)
                needs_redraw_ = true;
            break;
        default:
            break;
    }
}

void WindowHost::handle_key_down(const SDL_KeyboardEvent& key) {
    swallow_text_ = false;
    const Uint16 mod = key.keysym.mod;
    const SDL_Keycode sym = key.keysym.sym;
    const bool any_alt = (mod & KMOD_ALT) != 0;
    if (any_alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)) {
        // A host key: the editor never sees it. Held down, it toggles once.
        if (key.repeat == 0) toggle_fullscreen();
        swallow_text_ = true;
        return;
    }
    if (sym == SDLK_CAPSLOCK && (mod & KMOD_SHIFT) != 0) {
        push_key(*named_key_code(NamedKey::ins, Modifier::none));  // the QL's Shift-Caps Lock
        return;
    }
    // AltGr (the right Alt on many layouts) types characters; only the left
    // Alt makes Alt-letters and Alt-digits.
    const Modifier text_key_modifier = (mod & KMOD_LALT) != 0 ? Modifier::alt
                                       : (mod & KMOD_CTRL) != 0 && (mod & KMOD_RALT) == 0
                                           ? Modifier::ctrl
                                           : Modifier::none;
    const Modifier modifier = any_alt                   ? Modifier::alt
                              : (mod & KMOD_CTRL) != 0  ? Modifier::ctrl
                              : (mod & KMOD_SHIFT) != 0 ? Modifier::shift
                                                        : Modifier::none;
    std::optional<KeyCode> code;
    if (auto named = named_key_of(sym)) {
        code = named_key_code(*named, modifier);
    } else if (auto keypad = keypad_key_of(key.keysym.scancode); keypad && (mod & KMOD_NUM) == 0) {
        code = named_key_code(*keypad, modifier);
    } else if (sym >= SDLK_a && sym <= SDLK_z) {
        code = letter_key_code(static_cast<char>(sym), text_key_modifier);
    } else if (sym >= SDLK_0 && sym <= SDLK_9) {
        code = digit_key_code(static_cast<char>(sym), text_key_modifier);
    }
    if (!code) return;  // the character, if any, comes as text input
    push_key(ql_equivalent(*code));
    swallow_text_ = true;
}

void WindowHost::handle_text(const char* utf8) {
    if (swallow_text_) {
        swallow_text_ = false;
        return;
    }
    const std::string_view text(utf8);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = unicode_to_cp437(decode_utf8(text, pos));
        if (byte && *byte != 0) push_key(*byte);  // characters code page 437 lacks are dropped
    }
}

void WindowHost::handle_pointer(const SDL_Event& event) {
    using Kind = PointerAction::Kind;
    // The renderer's logical size has already taken the positions through
    // the scale and the letterbox: they are pixels of the 640 x 480 picture,
    // outside it (on the black bars) when negative or too large.
    const auto inside = [](int x, int y) {
        return x >= 0 && x < surface_width && y >= 0 && y < surface_height;
    };
    const auto clamped = [](int value, int size) { return std::clamp(value, 0, size - 1); };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // A press on the bars beside the picture is on nothing.
            if (event.button.button != SDL_BUTTON_LEFT || !inside(event.button.x, event.button.y))
                return;
            typed_.push_back(
                InputEvent{0, PointerAction{Kind::press, event.button.x, event.button.y, 0, {}}});
            break;
        case SDL_MOUSEBUTTONUP:
            // A release always ends the stroke, wherever the button comes up.
            if (event.button.button != SDL_BUTTON_LEFT) return;
            typed_.push_back(InputEvent{0, PointerAction{Kind::release,
                                                         clamped(event.button.x, surface_width),
                                                         clamped(event.button.y, surface_height),
                                                         0,
                                                         {}}});
            break;
        case SDL_MOUSEMOTION:
            // Motion matters only to a drag.
            if ((event.motion.state & SDL_BUTTON_LMASK) == 0) return;
            typed_.push_back(InputEvent{0, PointerAction{Kind::motion,
                                                         clamped(event.motion.x, surface_width),
                                                         clamped(event.motion.y, surface_height),
                                                         0,
                                                         {}}});
            break;
        case SDL_MOUSEWHEEL: {
            const int notches =
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            if (notches == 0) return;  // a sideways scroll
            typed_.push_back(InputEvent{0, PointerAction{Kind::wheel, 0, 0, notches, {}}});
            break;
        }
        default:
            break;
    }
}

void WindowHost::toggle_fullscreen() {
    if (window_ == nullptr) return;
    const bool is_fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!is_fullscreen) SDL_GetWindowSize(window_, &windowed_width_, &windowed_height_);
    SDL_SetWindowFullscreen(window_, is_fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Back in a window, the size it had before: SDL otherwise leaves that to
    // the window manager, and without one the window keeps the screen's size.
    if (is_fullscreen && windowed_width_ > 0)
        SDL_SetWindowSize(window_, windowed_width_, windowed_height_);
    needs_redraw_ = true;
}

InputEvent WindowHost::wait_input() {
    while (typed_.empty()) {
        present_if_changed();
        take_events(500);
    }
    InputEvent event = std::move(typed_.front());
    typed_.pop_front();
    return event;
}

bool WindowHost::key_waiting() {
    if (!typed_.empty()) return true;
    present_if_changed();
    take_events(10);
    return !typed_.empty();
}

bool WindowHost::caps_lock() {
    return (SDL_GetModState() & KMOD_CAPS) != 0;
}

std::uint32_t WindowHost::open_audio() {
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

void WindowHost::play(std::uint16_t frequency_hz, std::uint32_t duration_ms) {
    present_if_changed();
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
        take_events(duration_ms - elapsed);
    if (device == 0) return;
    // The device starts a little late: let the queue run out, and the last
    // buffer play, before closing it.
    for (int waited = 0; SDL_GetQueuedAudioSize(device) > 0 && waited < 250; waited += 5)
        SDL_Delay(5);
    SDL_Delay(static_cast<Uint32>(1000 * audio_buffer_samples / std::max(audio_rate_, 1)));
    SDL_CloseAudioDevice(device);
}

}  // namespace platform
