/*
 * Runs the program's stages in a fixed order. The display starts first because the title and every
 * message are drawn on it, and the configuration is read before the main menu so that its settings
 * apply there. The close-request handler goes in before the configuration, so a request is already
 * answered during that reading.
 */
#include "shell/driver.h"

#include "console/display.h"
#include "console/layout.h"
#include "console/text.h"
#include "messages/message_line.h"
#include "shell/close_request.h"
#include "shell/configuration.h"
#include "shell/main_menu.h"
#include "text/cp437.h"

namespace shell {

void show_title_line(std::string_view title, std::string_view version, std::string_view maker,
                     std::string_view date) {
    console::set_background(console::Colour::black);
    console::set_foreground(console::Colour::red);
    console::fill_cells(console::Colour::black,
                        console::page_row(console::title_row, 0, console::page_columns - 1));
    const std::string text =
        console::concat_strings({title, "   [ v ", version, " ]          ", maker, ", ", date});
    // The division rounds down: with 35 spare columns the text starts at column 17 and leaves 18
    // on its right.
    const int column = (console::page_columns - static_cast<int>(text.size())) / 2;
    console::move_to(console::title_row, column);
    console::put_text(text);
}

int run_program(const std::optional<std::string>& configuration_file,
                const std::string& font_file) {
    console::display_start(1);
    show_title_line(program_title, program_version, program_maker, program_date);
    if (console::display.graphics == 0)
        messages::fatal_stop("Este ordenador no dispone de gráficos"_cp437);
    install_close_request_handler();
    configure_from_command_line(configuration_file);
    run_main_menu({}, font_file);
    console::display_stop();
    return 0;
}

}  // namespace shell
