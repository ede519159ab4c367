// Test support: the headless surface's pixels, read back as they are, for
// the drawing tests that check finer than whole cells.
#pragma once

#include <cstdint>
#include <optional>

#include "base/geometry.h"
#include "console/cell_grid.h"
#include "platform/host_factory.h"

namespace testing_support {

// The whole 640 x 480 screen, in pixels.
using console::whole_surface;

// The surface of the open graphics screen; throws std::logic_error when
// none is open, so a test that forgot its session fails plainly.
platform::Surface& surface();

// Sets every pixel of the surface to the palette index.
void fill_surface(std::uint8_t colour);

// The smallest rectangle holding every pixel of the colour inside `within`;
// none when there is no such pixel.
std::optional<base::PixelRect> bounding_box(std::uint8_t colour,
                                            const base::PixelRect& within = whole_surface);

// True when every pixel of the rectangle has the colour.
bool solid(const base::PixelRect& rect, std::uint8_t colour);

// The rectangle painted in the colour inside `within`, when the colour's
// pixels there form exactly one solid rectangle.
std::optional<base::PixelRect> painted_box(std::uint8_t colour,
                                           const base::PixelRect& within = whole_surface);

}  // namespace testing_support
