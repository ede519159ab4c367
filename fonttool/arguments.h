// The arguments of one verb: its options, in any order among the files,
// as "--name value" or "--name=value"; "--" ends the options and "-" is a
// file (standard input or output). The numbers of the command line are
// read by one strict rule: digits only, the whole text, within the
// option's limits.
#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"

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
// verb takes); an error for an unknown option, a flag given a value, a
// value option without one, or an option given twice.
base::Result<Arguments> parse_arguments(std::span<const std::string> args,
                                        std::span<const OptionSpec> options);

// The end of a verb on a bad command line: the error and the hint to the
// verb's help on `err`, and the usage status (64), which every bad command
// line of the tool gives through here.
int usage_failure(std::ostream& err, std::string_view verb, const base::Error& error);

// The start every verb shares: its arguments parsed, or the verb's status
// when it is already done (a bad command line reported, or --help printed
// on `out`).
struct VerbStart {
    std::optional<Arguments> arguments;  // nullopt when the verb is done
    int status = 0;
};
VerbStart begin_verb(std::span<const std::string> args, std::span<const OptionSpec> options,
                     std::string_view verb, std::string_view help, std::ostream& out,
                     std::ostream& err);

// "option --NAME needs NEEDS, not 'TEXT'".
base::Error option_needs(std::string_view name, std::string_view needs, std::string_view text);

// A whole number from min to max: decimal digits only, the entire text.
std::optional<unsigned> parse_number(std::string_view text, unsigned min, unsigned max);
// Two such numbers around the separator ("3,1", "32-127"), each within
// its own limits.
struct NumberLimits {
    unsigned min = 0, max = 0;
};
std::optional<std::pair<unsigned, unsigned>> parse_number_pair(std::string_view text,
                                                               char separator, NumberLimits first,
                                                               NumberLimits second);
// The option's number from min to max, or `fallback` when it is not given;
// an option_needs error when the value is not such a number.
base::Result<unsigned> number_option(const Arguments& arguments, std::string_view name,
                                     unsigned min, unsigned max, std::string_view needs,
                                     unsigned fallback);

// A range of QL codes, "FIRST-LAST" with both from 0 to 255. LAST below
// FIRST is a range that runs past 255 on to 0, as the QL takes it:
// "200-39" is 200-255 and then 0-39.
std::optional<std::pair<unsigned, unsigned>> parse_code_range(std::string_view text);

}  // namespace fonttool
