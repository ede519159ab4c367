/*
 * Stands in for the display with an in-memory surface and for the speaker with a text log. The log
 * stream lives from open_log to finish_log; outside that span tones are dropped and finishing
 * succeeds.
 */
#include "headless/headless_host.h"

#include <array>
#include <cstdint>

namespace platform {

bool HeadlessScreen::open() {
    if (!available_) return false;
    // close() leaves the pixels alone, so a reopened screen is blanked here.
    surface_->pixels.fill(0);
    surface_->mark_all_changed();
    return true;
}

HeadlessTones::HeadlessTones() = default;
HeadlessTones::~HeadlessTones() = default;

base::Result<void> HeadlessTones::open_log(const std::string& path) {
    // Opened for reading too, because log_so_far reads through this same stream.
    log_ = open_host_stream(path, "wb+");
    if (!log_)
        return base::error("cannot create the sound log " + path + ": " + unwritable_reason(path));
    log_path_ = path;
    return base::ok();
}

void HeadlessTones::play(std::uint16_t frequency_hz, std::uint32_t duration_ms) {
    if (!log_) return;
    log_->write(std::to_string(frequency_hz) + " Hz " + std::to_string(duration_ms) + " ms\n");
}

std::string HeadlessTones::log_so_far() {
    if (!log_ || !log_->seek_to_start()) return {};
    std::string text;
    std::array<std::uint8_t, 4096> piece{};
    for (std::size_t count = 0; (count = log_->read(piece)) > 0;)
        text.append(reinterpret_cast<const char*>(piece.data()), count);
    // Back to the end, so the next tone is appended instead of overwriting earlier lines.
    log_->seek_to_end();
    return text;
}

base::Result<void> HeadlessTones::finish_log() {
    if (!log_) return base::ok();
    const bool saved = log_->close();
    // Dropped even when closing failed, so a second call returns ok.
    log_.reset();
    if (saved) return base::ok();
    return base::error("cannot write the sound log " + log_path_ + " (it is unchanged)");
}

}  // namespace platform
