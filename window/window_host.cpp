#include "window/window_host.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "host/bios_keys.h"
#include "text/cp437.h"
#include "window/palette_rows.h"
#include "window/x_error_filter.h"

// Last: with X11 this brings in Xlib's headers and their macros.
#include <SDL_syswm.h>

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

// Whether the video driver SDL settled on shows its windows to a person.
// Without a display (ssh into a server, a container) SDL falls back to its
// off-screen or dummy driver, whose window nobody sees: that is no graphics
// screen, unless the user asked for that driver by SDL_VIDEODRIVER.
bool shows_a_person() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver == nullptr) return false;
    if (asked != nullptr && asked[0] != '\0') return true;
    const std::string_view name(driver);
    return name != "offscreen" && name != "dummy";
}

constexpr int audio_amplitude = 6000;
constexpr Uint16 audio_buffer_samples = 1024;

}  // namespace

WindowHost::WindowHost(const HostOptions& options)
    : scale_(options.scale),
      fullscreen_(options.fullscreen),
      presented_(static_cast<std::size_t>(surface_width * surface_height)) {
    // Signals end the program as signals do; only the window's close button
    // is a close request.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The picture is drawn into the window's own framebuffer, scaled by
    // whole pixels here: no renderer, so no OpenGL driver (with Mesa, some
    // 90 MB resident), and only the changed rectangles go to the display.
    // The environment's SDL_FRAMEBUFFER_ACCELERATION still chooses otherwise.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

WindowHost::~WindowHost() {
    // Ended from inside close() (exit() called while SDL shut down): SDL is
    // halfway through its own teardown and must not be entered again.
    if (closing_) return;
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
    // Before SDL's X11 driver starts: it installs its own error handler,
    // which passes errors on to the one it found.
    start_x_error_filter();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        stop_x_error_filter();
        return false;
    }
    if (!shows_a_person()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        stop_x_error_filter();
        return false;
    }
    const int scale = scale_ > 0 ? scale_ : fitting_scale();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Marbeta", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               surface_width * scale, surface_height * scale, flags);
    if (window_ == nullptr) {
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, surface_width, surface_height);
    x_connection_ = XConnection::create(window_);
    x_presenter_ = XPresenter::create(window_);
    if (framebuffer() == nullptr) {
        close();
        return false;
    }
    SDL_StartTextInput();
    caps_lock_ = caps_lock_reported_ = (SDL_GetModState() & KMOD_CAPS) != 0;
    surface_->pixels.fill(0);
    surface_->mark_all_changed();
    needs_redraw_ = true;
    present_changes();
    return true;
}

void WindowHost::close() {
    if (closing_) return;
    closing_ = true;
    if (window_ != nullptr) {
        SDL_StopTextInput();
        x_presenter_.reset();
        x_connection_.reset();
        SDL_DestroyWindow(window_);
    }
    const bool was_started = window_ != nullptr || SDL_WasInit(SDL_INIT_VIDEO) != 0;
    window_ = nullptr;
    layout_ = {};
    last_framebuffer_ = nullptr;
    mapped_format_ = 0;
    if (was_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    stop_x_error_filter();
    closing_ = false;
}

void WindowHost::draw_picture_rect(SDL_Surface& target, int x, int y, int width, int height) {
    const Layout at = layout_;
    const int s = at.scale;
    // Copies of their own: the framebuffer's stores cannot change them, so
    // the loops below need not read them again for every pixel.
    const std::array<std::uint32_t, 16> palette = palette_table_.entries;
    const int window_x1 = std::max(at.left + x * s, 0);
    const int window_x2 = std::min(at.left + (x + width) * s, target.w);
    if (window_x1 >= window_x2) return;
    const int bytes_per_pixel = target.format->BytesPerPixel;
    if (s == 1 && bytes_per_pixel == 4) {
        // The rectangle's rows in one go, the framebuffer's rows a pitch apart.
        const int window_y1 = std::max(at.top + y, 0);
        const int window_y2 = std::min(at.top + y + height, target.h);
        if (window_y1 >= window_y2) return;
        const auto first_index = static_cast<std::size_t>((window_y1 - at.top) * surface_width +
                                                          (window_x1 - at.left));
        auto* first_pixel = reinterpret_cast<std::uint32_t*>(
            static_cast<std::uint8_t*>(target.pixels) +
            static_cast<std::ptrdiff_t>(window_y1) * target.pitch +
            static_cast<std::ptrdiff_t>(window_x1) * 4);
        convert_palette_rows(&surface_->pixels[first_index], surface_width, first_pixel,
                             static_cast<std::size_t>(target.pitch) / 4, window_x2 - window_x1,
                             window_y2 - window_y1, palette_table_);
        return;
    }
    const auto span_bytes =
        static_cast<std::size_t>(window_x2 - window_x1) * static_cast<std::size_t>(bytes_per_pixel);
    for (int py = y; py < y + height; ++py) {
        const int window_y1 = std::max(at.top + py * s, 0);
        const int window_y2 = std::min(at.top + (py + 1) * s, target.h);
        if (window_y1 >= window_y2) continue;
        auto* first_row = static_cast<std::uint8_t*>(target.pixels) +
                          static_cast<std::ptrdiff_t>(window_y1) * target.pitch +
                          static_cast<std::ptrdiff_t>(window_x1) * bytes_per_pixel;
        // 32-bit framebuffers (what X11 and Wayland give) are written
        // directly; any other format through one converted row.
        std::uint32_t* out =
            bytes_per_pixel == 4 ? reinterpret_cast<std::uint32_t*>(first_row) : row_buffer_.data();
        const std::uint8_t* source =
            &surface_
                 ->pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(surface_width)];
        const int offset = window_x1 - at.left;
        const std::uint8_t* from = source + offset / s;
        const int count = window_x2 - window_x1;
        if (s == 1) {
            convert_palette_row(from, out, count, palette_table_);  // into the row buffer
        } else {
            // Each picture pixel as a run of `s` window pixels, the first
            // one cut where the rectangle starts inside it.
            std::uint32_t* const end = out + count;
            for (int run = s - offset % s; out < end; run = s) {
                const std::uint32_t colour = palette[*from++ & 15u];
                const auto n = std::min<std::ptrdiff_t>(run, end - out);
                std::fill_n(out, n, colour);
                out += n;
            }
        }
        if (bytes_per_pixel != 4)
            SDL_ConvertPixels(window_x2 - window_x1, 1, SDL_PIXELFORMAT_ARGB8888,
                              row_buffer_.data(), target.pitch, target.format->format, first_row,
                              target.pitch);
        for (int wy = window_y1 + 1; wy < window_y2; ++wy)
            std::memcpy(first_row + static_cast<std::ptrdiff_t>(wy - window_y1) * target.pitch,
                        first_row, span_bytes);
    }
}

// The framebuffer shared with the X server where there is one, else SDL's
// window surface (which SDL then never needs to make).
SDL_Surface* WindowHost::framebuffer() {
    if (x_presenter_ != nullptr) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window_, &width, &height);  // X11 windows are sized in pixels
        if (SDL_Surface* shared = x_presenter_->shared_framebuffer(width, height)) return shared;
    }
    return SDL_GetWindowSurface(window_);
}

void WindowHost::present_changes() {
    if (window_ == nullptr || !(surface_->any_changed() || needs_redraw_)) return;
    SDL_Surface* target = framebuffer();
    if (target == nullptr) return;  // the marks stay for the next wait
    fit_to(*target);
    if (needs_redraw_) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    std::vector<SDL_Rect> rects;
    if (needs_redraw_) {
        draw_picture_rect(*target, 0, 0, surface_width, surface_height);
        std::memcpy(presented_.data(), surface_->pixels.data(), presented_.size());
        rects.assign(1, SDL_Rect{0, 0, target->w, target->h});
    } else {
        rects = draw_differing_blocks(*target);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (!rects.empty() &&
        (x_presenter_ == nullptr ||
         !x_presenter_->present(*target, rects.data(), static_cast<int>(rects.size())))) {
        if (needs_redraw_)
            SDL_UpdateWindowSurface(window_);
        else
            SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    }
    surface_->clear_changes();
    needs_redraw_ = false;
}

// Places the picture in the framebuffer and maps the palette to its
// format; whatever changed there asks for the whole picture again.
void WindowHost::fit_to(const SDL_Surface& target) {
    // A framebuffer made anew (the window resized, sharing refused) holds nothing yet.
    if (&target != last_framebuffer_) needs_redraw_ = true;
    last_framebuffer_ = &target;
    // The largest whole factor that fits (at least 1), the picture centred
    // and the rest of the window black, however the window is sized.
    Layout layout{target.w, target.h};
    layout.scale = std::max(1, std::min(target.w / surface_width, target.h / surface_height));
    layout.left = (target.w - surface_width * layout.scale) / 2;
    layout.top = (target.h - surface_height * layout.scale) / 2;
    if (!(layout == layout_)) needs_redraw_ = true;
    layout_ = layout;
    if (target.format->format == mapped_format_) return;
    const bool direct = target.format->BytesPerPixel == 4;
    std::array<std::uint32_t, 16> mapped{};
    for (std::size_t i = 0; i < palette_rgb.size(); ++i) {
        const std::uint32_t rgb = palette_rgb[i];
        mapped[i] = direct ? SDL_MapRGB(target.format, static_cast<Uint8>(rgb >> 16),
                                        static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb))
                           : 0xFF000000u | rgb;
    }
    palette_table_ = palette_table(mapped);
    row_buffer_.resize(direct ? 0 : static_cast<std::size_t>(target.w));
    mapped_format_ = target.format->format;
    needs_redraw_ = true;
}

// Of the marked blocks, those whose pixels differ from the picture shown
// (drawing marks what it paints even when it paints what was there): the
// picture shown takes their pixels, the framebuffer their conversion, and
// the window rectangles they make, runs of blocks in a row and runs of the
// same columns one under another joined, are returned.
std::vector<SDL_Rect> WindowHost::draw_differing_blocks(SDL_Surface& target) {
    constexpr int bw = Surface::block_width;
    constexpr int bh = Surface::block_height;
    std::vector<SDL_Rect> rects;
    std::size_t previous_row_rects = 0;
    for (int row = 0; row < Surface::block_rows; ++row) {
        const std::size_t row_rects = rects.size();
        const Surface::BlockRow differing = take_differing_blocks(row);
        if (differing.none()) {
            previous_row_rects = row_rects;
            continue;
        }
        for (int column = 0; column < Surface::block_columns;) {
            if (!differing[static_cast<std::size_t>(column)]) {
                ++column;
                continue;
            }
            int end = column;
            while (end < Surface::block_columns && differing[static_cast<std::size_t>(end)]) ++end;
            draw_picture_rect(target, column * bw, row * bh, (end - column) * bw, bh);
            const SDL_Rect rect{layout_.left + column * bw * layout_.scale,
                                layout_.top + row * bh * layout_.scale,
                                (end - column) * bw * layout_.scale, bh * layout_.scale};
            // A run under one of the same columns in the row above extends it.
            bool merged = false;
            for (std::size_t i = previous_row_rects; i < row_rects && !merged; ++i)
                if (rects[i].x == rect.x && rects[i].w == rect.w &&
                    rects[i].y + rects[i].h == rect.y) {
                    rects[i].h += rect.h;
                    merged = true;
                }
            if (!merged) rects.push_back(rect);
            column = end;
        }
        previous_row_rects = row_rects;
    }
    return rects;
}

// The marked blocks of one block row whose pixels differ from the picture
// shown; the picture shown takes the pixels of every marked block.
Surface::BlockRow WindowHost::take_differing_blocks(int row) {
    constexpr int bw = Surface::block_width;
    constexpr int bh = Surface::block_height;
    const Surface::BlockRow& marked = surface_->changed_blocks(row);
    Surface::BlockRow differing;
    if (marked.none()) return differing;
    const auto block_row = static_cast<std::size_t>(row * bh * surface_width);
    for (int column = 0; column < Surface::block_columns; ++column) {
        if (!marked[static_cast<std::size_t>(column)]) continue;
        // A block row is one 64-bit word: compared and copied over the
        // picture shown, whether it differs or not.
        static_assert(bw == sizeof(std::uint64_t));
        const std::size_t first = block_row + static_cast<std::size_t>(column * bw);
        const std::uint8_t* now = surface_->pixels.data() + first;
        std::uint8_t* shown = presented_.data() + first;
        std::uint64_t changed = 0;
        for (int i = 0; i < bh; ++i, now += surface_width, shown += surface_width) {
            std::uint64_t current = 0;
            std::uint64_t before = 0;
            std::memcpy(&current, now, sizeof current);
            std::memcpy(&before, shown, sizeof before);
            changed |= current ^ before;
            std::memcpy(shown, &current, sizeof current);
        }
        differing[static_cast<std::size_t>(column)] = changed != 0;
    }
    return differing;
}

// Takes the events in SDL's queue as it stands (SDL_PollEvent would ask the
// display again for every event). True when they gave the waiting caller
// something to answer: a key, a Caps Lock change or something to redraw; a
// key's release or a pointer moving over the window gives nothing.
bool WindowHost::take_queued_events() {
    const std::size_t typed_before = typed_.size();
    const bool caps_lock_before = caps_lock_;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        handle_event(event);
    return typed_.size() != typed_before || caps_lock_ != caps_lock_before || needs_redraw_;
}

// On X11 the wait sleeps on the display connection itself and lets SDL read
// what has come only when something has: SDL_WaitEvent would, besides asking
// the display again and again, send a wakeup message to the window from a
// second connection for every event it reads while it waits, and one that
// the server meets after the window has gone (the program quitting right
// after a key) is a fatal X error. Elsewhere SDL_WaitEvent it is.
void WindowHost::wait_for_events(int timeout_ms) {
    if (window_ == nullptr) {
        // No window, no events: the wait is only a sleep (and never a spin).
        SDL_Delay(timeout_ms < 0 ? 100u : static_cast<Uint32>(timeout_ms));
        return;
    }
    if (x_connection_ == nullptr) {
        SDL_Event event;
        const int got =
            timeout_ms < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout_ms);
        if (got != 0) {
            handle_event(event);
            take_queued_events();
        } else if (timeout_ms < 0) {
            SDL_Delay(100);  // a broken queue: do not spin
        }
        return;
    }
    // Events Xlib read while requests were flushed (presenting reads what
    // has come) go to SDL before the poll below sleeps: nothing may wait
    // unseen in Xlib's queue then, but a key's release held back on purpose.
    // No display call comes between this and the poll (handling an event
    // that calls the display, as the full-screen key does, asks for a redraw
    // and so ends the wait first).
    if (x_connection_->has_queued_events()) SDL_PumpEvents();
    for (;;) {
        if (take_queued_events()) return;
        pollfd connection{x_connection_->socket(), POLLIN, 0};
        const int ready = poll(&connection, 1, timeout_ms);
        if (ready == 0) return;  // the time is up
        if (ready < 0 && errno != EINTR) {
            SDL_Delay(100);
            return;
        }
        if (timeout_ms >= 0) {
            SDL_PumpEvents();
            take_queued_events();
            return;
        }
        // A key's release alone is left for SDL to read with the next event.
        if (ready > 0 && x_connection_->holds_only_a_key_release()) continue;
        SDL_PumpEvents();
    }
}

void WindowHost::handle_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            push_key(key_close_request);
            break;
        case SDL_KEYDOWN:
            // Every key event carries the lock state, the Caps Lock key's own
            // press already toggled.
            caps_lock_ = (event.key.keysym.mod & KMOD_CAPS) != 0;
            handle_key_down(event.key);
            break;
        case SDL_KEYUP:
            caps_lock_ = (event.key.keysym.mod & KMOD_CAPS) != 0;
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
            switch (event.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                    needs_redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // The lock may have changed while another window had the
                    // keyboard; SDL has read the keyboard's state again.
                    caps_lock_ = (SDL_GetModState() & KMOD_CAPS) != 0;
                    break;
                default:
                    break;
            }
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

namespace {

// Division rounding down, so that window pixels left of or above the
// picture land outside it and not on its first column or row.
int floor_divide(int value, int divisor) {
    const int quotient = value / divisor;
    return value % divisor != 0 && value < 0 ? quotient - 1 : quotient;
}

}  // namespace

WindowHost::PicturePixel WindowHost::picture_pixel(int window_x, int window_y) const {
    // Mouse positions are window coordinates, which are those of the window
    // surface the picture is drawn into (SDL gives X11 and Wayland windows
    // surfaces of their own size).
    const int scale = std::max(layout_.scale, 1);
    PicturePixel at;
    at.x = floor_divide(window_x - layout_.left, scale);
    at.y = floor_divide(window_y - layout_.top, scale);
    at.inside = layout_.width > 0 && at.x >= 0 && at.x < surface_width && at.y >= 0 &&
                at.y < surface_height;
    at.x = std::clamp(at.x, 0, surface_width - 1);
    at.y = std::clamp(at.y, 0, surface_height - 1);
    return at;
}

void WindowHost::handle_pointer(const SDL_Event& event) {
    using Kind = PointerAction::Kind;
    const auto push = [this](Kind kind, PicturePixel at) {
        typed_.push_back(InputEvent{0, PointerAction{kind, at.x, at.y, 0, {}}});
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            // A press on the black bars beside the picture is on nothing.
            const PicturePixel at = picture_pixel(event.button.x, event.button.y);
            if (event.button.button == SDL_BUTTON_LEFT && at.inside) push(Kind::press, at);
            break;
        }
        case SDL_MOUSEBUTTONUP:
            // A release ends a stroke wherever the button comes up: at the
            // picture's nearest pixel.
            if (event.button.button == SDL_BUTTON_LEFT)
                push(Kind::release, picture_pixel(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Motion matters only to a drag.
            if ((event.motion.state & SDL_BUTTON_LMASK) != 0)
                push(Kind::motion, picture_pixel(event.motion.x, event.motion.y));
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
        present_changes();
        wait_for_events(-1);
    }
    InputEvent event = std::move(typed_.front());
    typed_.pop_front();
    return event;
}

// A poll that finds no key sleeps until something arrives that the polling
// caller must answer: a key (the close request is one), or a change of the
// Caps Lock state since the caller last asked for it. Events of no interest
// (a redraw, a mouse moving over the window) are handled here and the sleep
// goes on.
bool WindowHost::key_waiting() {
    while (typed_.empty()) {
        present_changes();
        if (caps_lock_ != caps_lock_reported_) return false;
        wait_for_events(-1);
    }
    return true;
}

bool WindowHost::caps_lock() {
    caps_lock_reported_ = caps_lock_;
    return caps_lock_;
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
    present_changes();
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
        wait_for_events(static_cast<int>(duration_ms - elapsed));
    if (device == 0) return;
    // The device starts a little late: let the queue run out, and the last
    // buffer play, before closing it.
    for (int waited = 0; SDL_GetQueuedAudioSize(device) > 0 && waited < 250; waited += 5)
        SDL_Delay(5);
    SDL_Delay(static_cast<Uint32>(1000 * audio_buffer_samples / std::max(audio_rate_, 1)));
    SDL_CloseAudioDevice(device);
}

}  // namespace platform
