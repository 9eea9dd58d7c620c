// Options of the form "--name value" (or "--name" for a switch), checked against what a command accepts,
// so that a mistyped option is an error and never silently ignored.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kavo::server {

struct AcceptedOption
{
    const char* name; // without the leading "--"
    bool takesValue;
};

class CommandOptions
{
public:
    // False with a message when an argument is unknown, lacks its value or is not an option.
    bool Parse(const std::vector<std::string>& arguments, const std::vector<AcceptedOption>& accepted,
               std::string& error);
    bool Has(const std::string& name) const { return values_.count(name) > 0; }
    std::optional<std::string> Get(const std::string& name) const; // the last value given
    std::vector<std::string> All(const std::string& name) const;

private:
    std::multimap<std::string, std::string> values_;
};

} // namespace kavo::server
