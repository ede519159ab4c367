// The arguments of one verb: its options, in any order among the files,
// as "--name value" or "--name=value"; "--" ends the options and "-" is a
// file (standard input or output).
#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fonttool {

struct OptionSpec {
    std::string_view name;  // with its leading "--"
    enum class Kind { flag, value } kind;
};

struct Arguments {
    std::vector<std::string> files;
    std::map<std::string, std::string, std::less<>> options;  // a flag maps to ""

    bool has(std::string_view name) const { return options.find(name) != options.end(); }
    std::optional<std::string> value(std::string_view name) const;
};

// The arguments split by the verb's options (plus "--help", a flag every
// verb takes); nullopt with `error` set for an unknown option, a flag given
// a value, a value option without one, or an option given twice.
std::optional<Arguments> parse_arguments(std::span<const std::string> args,
                                         std::span<const OptionSpec> options, std::string& error);

// The start every verb shares: its arguments parsed; nullopt, with `status`
// set, when the verb is already done: a bad command line reported on `err`
// (status 64), or --help printed on `out` (status 0).
std::optional<Arguments> begin_verb(std::span<const std::string> args,
                                    std::span<const OptionSpec> options, std::string_view verb,
                                    std::string_view help, std::ostream& out, std::ostream& err,
                                    int& status);

// A whole number from min to max, the entire text; nullopt otherwise.
std::optional<unsigned> parse_number(std::string_view text, unsigned min, unsigned max);
// The option's number from min to max into `value`, which stays as it is
// when the option is not given. False with `error` set ("option --NAME
// needs NEEDS, not 'TEXT'") when the value is not such a number.
bool number_option(const Arguments& arguments, std::string_view name, unsigned min, unsigned max,
                   std::string_view needs, unsigned& value, std::string& error);
// "FIRST-LAST" of two numbers from min to max with FIRST <= LAST.
std::optional<std::pair<unsigned, unsigned>> parse_span(std::string_view text, unsigned min,
                                                        unsigned max);

}  // namespace fonttool
