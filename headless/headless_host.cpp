#include "headless/headless_host.h"

#include <cerrno>
#include <cstring>

namespace platform {

bool HeadlessScreen::open() {
    if (!available_) return false;
    surface_->pixels.fill(0);
    surface_->mark_all_changed();
    return true;
}

base::Result<void> HeadlessTones::open_log(const std::string& path) {
    log_.reset(std::fopen(path.c_str(), "w"));
    if (log_) return base::ok();
    return base::error("cannot create the sound log " + path + ": " + std::strerror(errno));
}

void HeadlessTones::play(std::uint16_t frequency_hz, std::uint32_t duration_ms) {
    if (!log_) return;
    std::fprintf(log_.get(), "%u Hz %lu ms\n", static_cast<unsigned>(frequency_hz),
                 static_cast<unsigned long>(duration_ms));
    std::fflush(log_.get());
}

}  // namespace platform
