#include "fonttool/arguments.h"

#include <charconv>
#include <ostream>

#include "fonttool/exit_status.h"
#include "fonttool/file_io.h"
#include "host/command_arguments.h"

namespace fonttool {

namespace {

constexpr OptionSpec help_option{"--help", OptionSpec::Kind::flag};

const OptionSpec* find_option(std::string_view name, std::span<const OptionSpec> options) {
    if (name == help_option.name) return &help_option;
    for (const OptionSpec& option : options)
        if (option.name == name) return &option;
    return nullptr;
}

}  // namespace

std::optional<std::string> Arguments::value(std::string_view name) const {
    const auto found = options.find(name);
    if (found == options.end()) return std::nullopt;
    return found->second;
}

std::optional<Arguments> parse_arguments(std::span<const std::string> args,
                                         std::span<const OptionSpec> options, std::string& error) {
    Arguments result;
    platform::ArgumentReader reader(args);
    while (const auto word = reader.next()) {
        if (!word->is_option) {
            result.files.push_back(word->text);
            continue;
        }
        const std::string& name = word->text;
        const OptionSpec* option = find_option(name, options);
        if (!option) {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (result.has(name)) {
            error = "option " + name + " given twice";
            return std::nullopt;
        }
        if (option->kind == OptionSpec::Kind::flag) {
            if (word->attached) {
                error = "option " + name + " takes no value";
                return std::nullopt;
            }
            result.options.emplace(name, "");
            continue;
        }
        const std::optional<std::string> given = reader.value_of(*word);
        if (!given) {
            error = "option " + name + " needs a value";
            return std::nullopt;
        }
        result.options.emplace(name, *given);
    }
    return result;
}

std::optional<Arguments> begin_verb(std::span<const std::string> args,
                                    std::span<const OptionSpec> options, std::string_view verb,
                                    std::string_view help, std::ostream& out, std::ostream& err,
                                    int& status) {
    std::string error;
    auto arguments = parse_arguments(args, options, error);
    if (!arguments) {
        report_usage_error(err, verb, error);
        status = exit_usage;
        return std::nullopt;
    }
    if (arguments->has("--help")) {
        out << help;
        status = exit_success;
        return std::nullopt;
    }
    return arguments;
}

std::optional<unsigned> parse_number(std::string_view text, unsigned min, unsigned max) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, status] = std::from_chars(text.data(), end, value);
    if (text.empty() || status != std::errc{} || stop != end || value < min || value > max)
        return std::nullopt;
    return value;
}

bool number_option(const Arguments& arguments, std::string_view name, unsigned min, unsigned max,
                   std::string_view needs, unsigned& value, std::string& error) {
    const auto text = arguments.value(name);
    if (!text) return true;
    const auto number = parse_number(*text, min, max);
    if (!number) {
        error = "option " + std::string(name) + " needs " + std::string(needs) + ", not '" + *text +
                "'";
        return false;
    }
    value = *number;
    return true;
}

std::optional<std::pair<unsigned, unsigned>> parse_span(std::string_view text, unsigned min,
                                                        unsigned max) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto first = parse_number(text.substr(0, dash), min, max);
    const auto last = parse_number(text.substr(dash + 1), min, max);
    if (!first || !last || *first > *last) return std::nullopt;
    return std::pair{*first, *last};
}

}  // namespace fonttool
