// The message line: page rows 22 and 23, with the questions, notices,
// errors and key help of every interaction.
#include "messages/message_line.h"

#include "console/display.h"
#include "console/keyboard.h"
#include "console/text.h"
#include "platform/host_factory.h"
#include "text/cp437.h"

namespace messages {

namespace {

using console::Colour;
using console::message_prompt_row, console::message_text_row;
using enum console::Colour;

// Questions, errors and notices are cut to this length by put_text_max, so a long text cannot run
// past its row.
constexpr std::uint8_t longest_text = console::page_columns;

constexpr console::KeyCode yes_no_keys[] = {'s', 'S', console::key_enter,
                                            'n', 'N', console::key_esc};
constexpr console::KeyCode space_only[] = {console::key_space};

}  // namespace

void clear_message_line(Colour colour) {
    // The colour stays set as the background after the call. show_error, show_notice,
    // show_wait_notice and show_key_help rely on that: they choose only a foreground before
    // writing.
    console::set_background(colour);
    console::fill_cells(colour, console::page_row(message_text_row, 0, console::page_columns - 1));
    console::fill_cells(colour,
                        console::page_row(message_prompt_row, 0, console::page_columns - 1));
}

bool ask_yes_no(std::string_view question) {
    clear_message_line(black);
    console::set_background(black);
    console::set_foreground(green);
    console::move_to(message_prompt_row, 0);
    console::put_text("ENTER, s: Sí.  ESC, n: No"_cp437);
    console::set_foreground(light_grey);
    console::move_to(message_text_row, 0);
    console::put_text_max(question, longest_text);
    // The wait returns nothing but a key of the list, so whatever is not Enter, s or S below is
    // one of the three keys for no.
    const console::KeyCode key = console::wait_for_key_in(yes_no_keys);
    clear_message_line(black);
    return key == console::key_enter || key == 's' || key == 'S';
}

void show_wait_notice(std::string_view text) {
    clear_message_line(black);
    // The dots and a closing blank become part of the text, which leaves the cursor one cell after
    // the last dot.
    const std::string line = console::concat_strings({text, "... "});
    console::set_foreground(green);
    console::move_to(message_prompt_row, 0);
    console::put_text("Espera un momento, por favor."_cp437);
    console::set_foreground(light_grey);
    console::move_to(message_text_row, 0);
    console::put_text(line);
}

void show_error(std::string_view text) {
    clear_message_line(red);
    console::set_foreground(light_grey);
    console::move_to(message_text_row, 0);
    console::put_text_max(text, longest_text);
    // The prompt is written after the error text, unlike in ask_yes_no, so that the cursor made
    // visible below stands behind it, at column 30.
    console::move_to(message_prompt_row, 0);
    console::put_text("Pulsa ESPACIO para continuar: "_cp437);
    console::set_cursor_visible(1);
    // The tone comes before the wait, so it sounds even if no key is ever pressed.
    console::beep(100, 1.0);
    console::wait_for_key_in(space_only);
    clear_message_line(black);
}

void show_notice(std::string_view text) {
    clear_message_line(black);
    console::set_foreground(light_grey);
    console::move_to(message_text_row, 0);
    console::put_text_max(text, longest_text);
    console::set_foreground(green);
    console::move_to(message_prompt_row, 0);
    console::put_text("Pulsa una tecla para continuar: "_cp437);
    // A plain read takes whichever key comes first and uses it up; there is no list of keys here
    // that could refuse one.
    console::read_key();
    clear_message_line(black);
}

// Returns at once and leaves the help standing; the interaction that asked for it clears the band
// when it ends, as edit_number does.
void show_key_help(std::string_view line1, std::string_view line2) {
    clear_message_line(green);
    console::set_foreground(black);
    console::move_to(message_text_row, 0);
    console::put_text(line1);
    console::move_to(message_prompt_row, 0);
    console::put_text(line2);
}

void fatal_stop(std::string_view text) {
    // The display has to be running for the error and its wait for Space, so it is stopped only
    // afterwards, just before the program ends with status 1.
    show_error(text);
    console::display_stop();
    platform::end_program(1);
}

}  // namespace messages
