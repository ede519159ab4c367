// The page's graphics screen: the 640 x 480 surface shown on the page's
// canvas scaled by a whole factor, nearest-pixel. The canvas is refreshed
// lazily, only while the editor waits (the keyboard and the tones present
// before they wait), and only where blocks of the surface changed: those
// rectangles are converted and drawn, nothing else. The page keeps the
// unscaled picture, so a new scale (the page resized) needs nothing from here.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/host.h"

namespace platform {

class WebScreen final : public GraphicsScreen {
public:
    explicit WebScreen(const HostOptions& options);

    bool open() override;
    void close() override;
    Surface& surface() override { return *surface_; }

    // Draws what changed on the surface since it was last drawn.
    void present_changes();
    bool is_open() const { return open_; }

private:
    int scale_;  // 0: the largest factor that fits the page
    bool open_ = false;
    std::unique_ptr<Surface> surface_ = std::make_unique<Surface>();
    std::vector<std::uint32_t> rgba_;  // the picture as the canvas takes it, 4 bytes a pixel
};

}  // namespace platform
