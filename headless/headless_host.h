// The headless host: the graphics screen is a surface in memory and tones
// take no time and are only logged. Keys come from a key script
// (ScriptKeys); see platform/host_factory.cpp for how the pieces are put together.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/result.h"
#include "files/files.h"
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
// MILLISECONDS ms". The log is written as every other output is saved: as
// tones happen into a new file beside the target, which the end of the run
// renames over it. A run that is killed leaves the old log (or none) in
// place; a path that is no regular file is refused at the start.
class HeadlessTones final : public ToneOutput {
public:
    HeadlessTones();
    ~HeadlessTones() override;
    // Begins the log's save; the error says why it cannot be made.
    base::Result<void> open_log(const std::string& path);
    void play(std::uint16_t frequency_hz, std::uint32_t duration_ms) override;
    // The lines logged so far, read back from the new file.
    std::string log_so_far();
    // Puts the finished log in the target's place (nothing without a log);
    // the error says it could not be written, the target being unchanged.
    base::Result<void> finish_log();

private:
    std::string log_path_;
    std::unique_ptr<FileStream> log_;
};

}  // namespace platform
