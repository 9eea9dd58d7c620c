/*
 * Parses a command's arguments into a multimap from option name to value and answers lookups from
 * it, so Parse must run before Has, Get or All see anything. Every argument must be a listed
 * option, so a bare word is rejected just as an unknown option is.
 */
#include "command_line.h"

namespace kavo::server {

bool CommandOptions::Parse(const std::vector<std::string>& arguments, const std::vector<OptionSpec>& accepted,
                           std::string& error)
{
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const OptionSpec* spec = nullptr;
        // An argument without the leading "--" leaves spec null and is reported as unknown.
        if (argument.rfind("--", 0) == 0)
            for (const OptionSpec& candidate : accepted)
                if (argument.substr(2) == candidate.name) spec = &candidate;
        if (!spec) {
            error = "unknown argument: " + argument;
            return false;
        }
        if (!spec->takesValue) {
            values_.emplace(spec->name, "");
            continue;
        }
        if (i + 1 >= arguments.size()) {
            error = argument + " needs a value";
            return false;
        }
        // The next argument is taken verbatim as the value, even when it starts with "--". A
        // repeated option adds another entry after the earlier ones, which is why Get can return
        // the last value.
        values_.emplace(spec->name, arguments[++i]);
    }
    return true;
}

std::optional<std::string> CommandOptions::Get(const std::string& name) const
{
    const auto range = values_.equal_range(name);
    if (range.first == range.second) return std::nullopt;
    return std::prev(range.second)->second;
}

std::vector<std::string> CommandOptions::All(const std::string& name) const
{
    std::vector<std::string> all;
    const auto range = values_.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) all.push_back(it->second);
    return all;
}

} // namespace kavo::server
