// The headless host: the graphics screen is a surface in memory and tones
// take no time and are only logged. Keys come from a key script
// (ScriptKeys); see platform/host_factory.cpp for how the pieces are put together.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "base/result.h"
#include "host/host.h"

namespace platform {

class HeadlessScreen final : public GraphicsScreen {
public:
    // A screen that `available` says cannot be had plays the PC without VGA.
    explicit HeadlessScreen(bool available) : available_(available) {}
    bool open() override;
    void close() override {}
    Surface& surface() override { return *surface_; }

private:
    bool available_;
    std::unique_ptr<Surface> surface_ = std::make_unique<Surface>();
};

// Tones return at once; with a log each tone is one line "FREQUENCY Hz
// MILLISECONDS ms", flushed at once so that a run that ends abruptly keeps
// its tones.
class HeadlessTones final : public ToneOutput {
public:
    HeadlessTones() = default;
    // Creates the log; the error says why it cannot be created.
    base::Result<void> open_log(const std::string& path);
    void play(std::uint16_t frequency_hz, std::uint32_t duration_ms) override;

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileCloser> log_;
};

}  // namespace platform
