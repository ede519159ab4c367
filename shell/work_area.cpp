/*
 * Fills the console's work area rectangle with black cells, nothing more.
 */
#include "shell/work_area.h"

#include "console/display.h"
#include "console/layout.h"

namespace shell {

void clear_work_area() {
    console::fill_cells(console::Colour::black, console::work_area);
}

}  // namespace shell
