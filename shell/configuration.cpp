// Reading the configuration file.
#include "shell/configuration.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/text.h"
#include "messages/message_line.h"
#include "shell/user_options.h"
#include "text/ascii_case.h"
#include "text/cp437.h"

namespace shell {

namespace {

constexpr std::string_view reading_notice = "Leyendo configuración"_cp437;

bool is_blank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

bool all_blank(std::string_view text) {
    for (const char ch : text)
        if (!is_blank(ch)) return false;
    return true;
}

// The words of a line. Only the blank separates words: a tab belongs to the
// word it stands in, so "Sonido<tab>S" is one word.
std::vector<std::string_view> blank_separated_words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        std::size_t end = pos;
        while (end < line.size() && line[end] != ' ') ++end;
        if (end > pos) words.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

// The flag of the option whose key word is `key`, exactly as written.
std::uint8_t* option_of_key(std::string_view key) {
    for (const UserOption& option : user_options())
        if (key == option.key) return option.flag;
    for (const FileOnlyOption& option : file_only_options())
        if (key == option.key) return option.flag;
    return nullptr;
}

void report_unrecognised(const ConfigReader& reader, std::string_view file_name) {
    const std::string number = std::to_string(reader.line_count);
    messages::show_error(console::concat_strings(
        {"Opción no reconocida en la línea "_cp437, number, " del fichero ", file_name}));
    messages::show_wait_notice(reading_notice);
}

}  // namespace

std::optional<std::string> read_text_line(fileaccess::OpenFile& file) {
    std::string line;
    if (!file.stream || !file.stream->read_line(line, config_line_room)) return std::nullopt;
    // The line is a zero-terminated text: a zero byte read with it ends it.
    line.resize(std::min(line.find('\0'), line.size()));
    console::replace_char(line, '\n', '\0');
    return line;
}

std::optional<ConfigReader> open_config_reader(std::string_view file_name) {
    auto file =
        fileaccess::open_for_reading(file_name, fileaccess::FileMode::text, largest_config_bytes);
    if (!file) return std::nullopt;
    return ConfigReader{std::move(*file), 0};
}

std::optional<std::string> next_config_line(ConfigReader& reader) {
    for (;;) {
        auto line = read_text_line(reader.file);
        if (!line) return std::nullopt;
        ++reader.line_count;
        const std::uint16_t first = console::first_nonblank_position(*line);
        if (line->empty() || (first != 0 && (*line)[first - 1u] == '*')) continue;
        const std::uint16_t remark = console::substring_position(*line, "//");
        if (remark != 0) line->resize(remark - 1u);
        if (all_blank(*line)) continue;
        return console::trim_right(*line);
    }
}

namespace {

// Sets the options from every line of the open file; `file_name` is the
// name the messages show.
void read_options(ConfigReader& reader, std::string_view file_name) {
    while (const auto line = next_config_line(reader)) {
        const auto words = blank_separated_words(*line);
        if (words.empty()) continue;
        std::uint8_t* option = option_of_key(words[0]);
        if (!option) {
            report_unrecognised(reader, file_name);
            continue;
        }
        // A key without a value leaves its option as it was.
        if (words.size() >= 2)
            *option = platform::starts_with_ignoring_ascii_case(words[1], "S") ? 1 : 0;
    }
    // A file only read has nothing to lose at its close.
    static_cast<void>(fileaccess::close_file(std::move(reader.file)));
}

}  // namespace

void read_configuration(std::string_view file_name) {
    messages::show_wait_notice(reading_notice);
    auto reader = open_config_reader(file_name);
    if (reader) read_options(*reader, file_name);
}

void read_host_configuration(const std::string& host_path) {
    messages::show_wait_notice(reading_notice);
    const std::string shown = platform::utf8_for_screen(host_path);
    auto file = fileaccess::open_host_file_for_reading(host_path, shown, fileaccess::FileMode::text,
                                                       largest_config_bytes);
    if (!file) return;
    ConfigReader reader{std::move(*file), 0};
    read_options(reader, shown);
}

void configure_from_command_line(const std::optional<std::string>& argument) {
    if (argument) {
        read_host_configuration(*argument);
        return;
    }
    const std::string name = fileaccess::name_with_extension("Mbta", "cnf");
    if (fileaccess::file_exists(name)) read_configuration(name);
}

}  // namespace shell
