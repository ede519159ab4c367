// Chooses and puts together the host for the command line's options: the
// window (SDL2; in the web edition the page's canvas in its place), the
// headless host, or the terminal alone when no graphics screen is wanted. Keys from a key script come first in every host but the
// terminal's; on the headless host the end of the script ends the run.
#include "platform/host_factory.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "files/files.h"
#include "headless/headless_host.h"
#include "host/key_script.h"
#include "host/script_keys.h"
#include "terminal/terminal_screen.h"
#ifndef MARBETA_NO_SCREENSHOTS
#include "images/png_image.h"
#endif
#ifdef __EMSCRIPTEN__
#include "web/web_host.h"
#else
#include "window/window_host.h"
#endif

namespace platform {
namespace {

// The host with a person in front of it: the window, or the page in the
// browser. Both hand out the same three services.
#ifdef __EMSCRIPTEN__
using DesktopHost = WebHost;
#else
using DesktopHost = WindowHost;
#endif

// Exit status of a headless run whose key script ran out.
constexpr int status_script_ended = 3;
// Exit status of a run whose screenshot or sound log could not be written.
constexpr int status_output_failed = 1;

struct Host {
    HostOptions options;
    std::unique_ptr<DesktopHost> window;
    std::unique_ptr<HeadlessScreen> headless_screen;
    std::unique_ptr<HeadlessTones> headless_tones;
    std::unique_ptr<ScriptKeys> script_keys;
    std::unique_ptr<TerminalScreen> terminal;

    GraphicsScreen* graphics = nullptr;  // null: no graphics screen can be had
    KeySource* keys = nullptr;
    ToneOutput* tones = nullptr;
    Surface* open_surface = nullptr;
    bool text_screen_open = false;
};

std::unique_ptr<Host> host;
// A screenshot or the sound log could not be written: the run ends with
// status 1 as one whose file cannot be written.
bool output_failed = false;

void report_failed_output(const base::Error& failure) {
    std::fprintf(stderr, "marbeta: %s\n", failure.message.c_str());
    output_failed = true;
}

void take_screenshot(const std::string& path) {
    if (host->open_surface == nullptr) return;  // the text screen has no pixels to show
#ifdef MARBETA_NO_SCREENSHOTS
    report_failed_output(base::Error{path + ": this build writes no screenshots"});
#else
    if (auto written = write_png(*host->open_surface, path); !written)
        report_failed_output(written.error());
#endif
}

// The end-of-run screenshot and the sound log are put in place.
void finish_outputs() {
    close_screen();
    if (host && host->headless_tones)
        if (auto finished = host->headless_tones->finish_log(); !finished)
            report_failed_output(finished.error());
}

// Streams the script file through the parser in pieces, so that no copy of
// the whole text is ever held.
base::Result<void> feed_script_file(const std::string& path, KeyScriptParser& parser) {
    auto stream = open_host_stream(path, "rb");
    if (!stream)
        return base::error("cannot read the key script " + path + ": " + unreadable_reason(path));
    const auto size = stream->seek_to_end() ? stream->position() : std::nullopt;
    if (!size || !stream->seek_to_start()) return base::error("cannot read the key script " + path);
    if (static_cast<std::uint64_t>(*size) > max_key_script_bytes)
        return base::error("the key script " + path + " is larger than " +
                           std::to_string(max_key_script_bytes >> 20) + " MiB");
    std::array<std::uint8_t, 1 << 16> piece{};
    for (std::size_t count = 0; (count = stream->read(piece)) > 0;)
        if (!parser.feed(std::string_view(reinterpret_cast<const char*>(piece.data()), count)))
            break;
    return base::ok();
}

base::Result<KeyScript> load_script(const HostOptions& options) {
    KeyScriptParser parser;
    if (options.key_script_path.empty()) {
        parser.feed(options.key_script_text);
    } else if (auto fed = feed_script_file(options.key_script_path, parser); !fed) {
        return fed.error();
    }
    ParsedScript parsed = parser.finish();
    if (!parsed) {
        const std::string name =
            options.key_script_path.empty() ? "key script" : options.key_script_path;
        return base::error(name + ": " + describe(parsed.error()));
    }
    return std::move(*parsed);
}

[[noreturn]] void script_ran_out() {
    if (host->options.script_end_hook) host->options.script_end_hook();
    end_program(status_script_ended);
}

// The terminal's end of input, met again after the SPACE it delivered,
// ends the run as the stop path would.
std::unique_ptr<TerminalScreen> make_terminal() {
    return std::make_unique<TerminalScreen>([] { end_program(1); });
}

TerminalScreen& terminal() {
    if (!host->terminal) host->terminal = make_terminal();
    return *host->terminal;
}

}  // namespace

base::Result<void> start_host(const HostOptions& options) {
    auto built = std::make_unique<Host>();
    built->options = options;
    output_failed = false;
    const bool scripted = !options.key_script_path.empty() || !options.key_script_text.empty() ||
                          options.kind == HostOptions::Kind::headless;
    KeyScript script;
    if (scripted) {
        auto loaded = load_script(options);
        if (!loaded) return loaded.error();
        script = std::move(*loaded);
    }

    KeySource* keyboard = nullptr;  // the keys after the script; null ends the run there
    switch (options.kind) {
        case HostOptions::Kind::headless:
            built->headless_screen = std::make_unique<HeadlessScreen>(!options.no_graphics);
            built->headless_tones = std::make_unique<HeadlessTones>();
            if (!options.sound_log_path.empty())
                if (auto log = built->headless_tones->open_log(options.sound_log_path); !log)
                    return log.error();
            built->graphics = built->headless_screen.get();
            built->tones = built->headless_tones.get();
            break;
        case HostOptions::Kind::window:
            if (!options.no_graphics) {
                built->window = std::make_unique<DesktopHost>(options);
                built->graphics = &built->window->screen();
                built->tones = &built->window->tones();
                keyboard = &built->window->keyboard();
                break;
            }
            [[fallthrough]];
        case HostOptions::Kind::text_screen:
            built->terminal = make_terminal();
            built->tones = built->terminal.get();
            keyboard = built->terminal.get();
            break;
    }
    if (scripted)
        built->script_keys = std::make_unique<ScriptKeys>(
            std::move(script), keyboard, take_screenshot, [] { script_ran_out(); });
    built->keys = built->script_keys ? static_cast<KeySource*>(built->script_keys.get()) : keyboard;
    host = std::move(built);
    return base::ok();
}

KeySource& keys() {
    if (host->text_screen_open) return terminal();
    return *host->keys;
}

ToneOutput& tones() {
    // Headless tones stay virtual even on the text screen: a run without a
    // person in front of it never waits in real time.
    if (host->text_screen_open && !host->headless_tones) return terminal();
    return *host->tones;
}

Surface* open_graphics_screen() {
    if (host->open_surface != nullptr) return host->open_surface;
    if (host->graphics == nullptr || !host->graphics->open()) return nullptr;
    host->open_surface = &host->graphics->surface();
    return host->open_surface;
}

Surface* current_surface() {
    return host ? host->open_surface : nullptr;
}

TextConsole& open_text_screen() {
    if (host->open_surface != nullptr) {
        host->graphics->close();
        host->open_surface = nullptr;
    }
    TerminalScreen& screen = terminal();
    screen.open();
    host->text_screen_open = true;
    return screen;
}

void close_screen() {
    if (!host) return;
    if (host->open_surface != nullptr) {
        if (!host->options.screenshot_path.empty()) take_screenshot(host->options.screenshot_path);
        host->graphics->close();
        host->open_surface = nullptr;
    }
    if (host->text_screen_open) {
        host->terminal->close();
        host->text_screen_open = false;
    }
}

int final_status(int status) {
    const bool ran_its_course = status == 0 || status == status_script_ended;
    return output_failed && ran_its_course ? status_output_failed : status;
}

void end_program(int status) {
    finish_outputs();
    remove_unfinished_files();
    std::fflush(nullptr);
    std::exit(final_status(status));
}

void stop_host() {
    finish_outputs();
    host.reset();
}

std::string logged_tones() {
    return host && host->headless_tones ? host->headless_tones->log_so_far() : std::string();
}

}  // namespace platform
