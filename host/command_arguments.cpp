/*
 * Splits arguments into options and operands, with next() and value_of() moving one shared
 * position, so value_of() must follow directly on the next() that returned its option.
 */
#include "host/command_arguments.h"

namespace platform {

std::optional<ArgumentWord> ArgumentReader::next() {
    while (next_ < arguments_.size()) {
        const std::string& argument = arguments_[next_++];
        if (options_ended_ || argument.size() < 2 || argument[0] != '-')
            return ArgumentWord{.is_option = false, .text = argument, .attached = std::nullopt};
        // Only the first "--" gets here; a later one is an operand, as options_ended_ is tested
        // above.
        if (argument == "--") {
            options_ended_ = true;
            continue;
        }
        ArgumentWord word{.is_option = true, .text = argument, .attached = std::nullopt};
        if (const auto equals = argument.find('=');
            argument.starts_with("--") && equals != std::string::npos) {
            word.text = argument.substr(0, equals);
            word.attached = argument.substr(equals + 1);
        }
        return word;
    }
    return std::nullopt;
}

std::optional<std::string> ArgumentReader::value_of(const ArgumentWord& option) {
    std::optional<std::string> value = option.attached;
    if (!value && !at_end()) value = arguments_[next_++];
    // "--keys=" attaches an empty value, so it yields nullopt and leaves the next argument
    // untaken.
    if (!value || value->empty()) return std::nullopt;
    return value;
}

}  // namespace platform
