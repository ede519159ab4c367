// The words of a command line as both programs read them: options before,
// after or among the operands; an option's value as the next argument or
// after an equals sign ("--keys FILE", "--keys=FILE"); "--" ending the
// options; "-" and anything not starting with '-' an operand.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace platform {

// One word of the command line: an operand, or an option's name with the
// value given after its equals sign, if any.
struct ArgumentWord {
    bool is_option = false;
    std::string text;                     // the operand, or the option's name ("--keys")
    std::optional<std::string> attached;  // "--keys=FILE": FILE
};

class ArgumentReader {
public:
    explicit ArgumentReader(std::span<const std::string> arguments) : arguments_(arguments) {}

    // The next word; nullopt after the last. "--" is passed over, and every
    // argument after it is an operand.
    std::optional<ArgumentWord> next();
    // True when no argument is left.
    bool at_end() const { return next_ >= arguments_.size(); }
    // The value of a value option: the one attached to it, else the next
    // argument, whatever it looks like. nullopt when there is none or it is
    // empty.
    std::optional<std::string> value_of(const ArgumentWord& option);

private:
    std::span<const std::string> arguments_;
    std::size_t next_ = 0;
    bool options_ended_ = false;
};

}  // namespace platform
