/*
 * Turns a verb's command line into files and options, and option texts into numbers. begin_verb
 * has parse_arguments sort the words, checking each option against the verb's list, and ends the
 * verb early on an error or on --help. From the Arguments that come out, number_option looks up
 * one option and passes its text to parse_number. Errors travel back as base::Error values, and
 * usage_failure is where they are reported and become an exit status.
 */
#include "fonttool/arguments.h"

#include <charconv>
#include <ostream>

#include "fonttool/exit_status.h"
#include "fonttool/file_io.h"
#include "host/command_arguments.h"

namespace fonttool {

namespace {

constexpr OptionSpec help_option{"--help", OptionSpec::Kind::flag};

// The pointer leads to help_option or into the caller's list, and in the second case lasts only as
// long as that list. --help is matched first and needs no entry there.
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

base::Result<Arguments> parse_arguments(std::span<const std::string> args,
                                        std::span<const OptionSpec> options) {
    Arguments result;
    platform::ArgumentReader reader(args);
    while (const auto word = reader.next()) {
        if (!word->is_option) {
            result.files.push_back(word->text);
            continue;
        }
        const std::string& name = word->text;
        const OptionSpec* option = find_option(name, options);
        if (!option) return base::error("unknown option " + name);
        // Checked before the value is read, so a repeated option is reported as such even when its
        // second value is missing.
        if (result.has(name)) return base::error("option " + name + " given twice");
        if (option->kind == OptionSpec::Kind::flag) {
            if (word->attached) return base::error("option " + name + " takes no value");
            result.options.emplace(name, "");
            continue;
        }
        const std::optional<std::string> given = reader.value_of(*word);
        if (!given) return base::error("option " + name + " needs a value");
        result.options.emplace(name, *given);
    }
    return result;
}

int usage_failure(std::ostream& err, std::string_view verb, const base::Error& error) {
    report_usage_error(err, verb, error.message);
    return exit_usage;
}

VerbStart begin_verb(std::span<const std::string> args, std::span<const OptionSpec> options,
                     std::string_view verb, std::string_view help, std::ostream& out,
                     std::ostream& err) {
    auto arguments = parse_arguments(args, options);
    if (!arguments) return {std::nullopt, usage_failure(err, verb, arguments.error())};
    // Reached only when the whole line parsed, so --help beside an unknown option is still a usage
    // error.
    if (arguments->has("--help")) {
        out << help;
        return {std::nullopt, exit_success};
    }
    // The status is exit_success here and after --help alike; only arguments tells whether to go
    // on.
    return {std::move(*arguments), exit_success};
}

base::Error option_needs(std::string_view name, std::string_view needs, std::string_view text) {
    return base::error("option " + std::string(name) + " needs " + std::string(needs) + ", not '" +
                       std::string(text) + "'");
}

std::optional<unsigned> parse_number(std::string_view text, unsigned min, unsigned max) {
    // from_chars takes no sign, blank or base prefix for an unsigned value.
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, status] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that is no digit, so "12a" leaves stop short of end.
    // On overflow it leaves value at 0, which may lie within the limits, so status has to be
    // tested too.
    if (text.empty() || status != std::errc{} || stop != end || value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<std::pair<unsigned, unsigned>> parse_number_pair(std::string_view text,
                                                               char separator, NumberLimits first,
                                                               NumberLimits second) {
    // Splits at the first separator, so in "1-2-3" the second part is "2-3" and is refused.
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    const auto a = parse_number(text.substr(0, at), first.min, first.max);
    const auto b = parse_number(text.substr(at + 1), second.min, second.max);
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

base::Result<unsigned> number_option(const Arguments& arguments, std::string_view name,
                                     unsigned min, unsigned max, std::string_view needs,
                                     unsigned fallback) {
    const auto text = arguments.value(name);
    // The fallback is not held to min and max.
    if (!text) return fallback;
    const auto number = parse_number(*text, min, max);
    if (!number) return option_needs(name, needs, *text);
    return *number;
}

std::optional<std::pair<unsigned, unsigned>> parse_code_range(std::string_view text) {
    // The order is not checked: "200-39" gives {200, 39}, which font_with_range, needing first <=
    // last, cannot take in one call.
    return parse_number_pair(text, '-', {0, 255}, {0, 255});
}

}  // namespace fonttool
