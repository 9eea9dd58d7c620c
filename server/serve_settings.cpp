/*
 * Turns the (name, value) pairs of the "serve" options into a ServeSettings. One table pairs each
 * option name with a switch flag and a function that checks and stores its value. The command-line
 * option list, the switch lookup and both sources of values all go through that table, so a new
 * setting needs only a new row. ReadServeSettings pulls out "config", parses that file into pairs
 * and applies them, then applies the command line's pairs on top. Later values overwrite earlier
 * ones; only "listen" accumulates.
 */
#include "serve_settings.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <sstream>

namespace kavo::server {
namespace {

// One row of the settings table: the option name without "--", whether it is a switch that may
// come without a value, and the function that checks and stores a value.
struct SettingField
{
    const char* name;
    bool isSwitch;
    // False when the value is not acceptable for this field.
    std::function<bool(ServeSettings&, const std::string&)> apply;
};

// Makes the apply function of a plain text setting through a pointer to its ServeSettings member.
// It accepts any string, the empty one included, which replaces the earlier value.
std::function<bool(ServeSettings&, const std::string&)> Text(std::string ServeSettings::*field)
{
    return [field](ServeSettings& s, const std::string& value) {
        s.*field = value;
        return true;
    };
}

// Accepts only a whole decimal int in [low, high]. from_chars must consume every character, so
// "12x", " 12", "+12" and "" are refused, and an overflowing or out-of-range number fails as well.
// out is written only on success, so a refused value leaves the previous setting in place.
bool ReadNumber(const std::string& value, int low, int high, int& out)
{
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || number < low || number > high) return false;
    out = number;
    return true;
}

// Like Text, but for a number inside a nested struct: s.*group.*field reaches, for example,
// settings.connections.threads, and the value is checked against that field's range.
template <typename Group>
std::function<bool(ServeSettings&, const std::string&)> Number(Group ServeSettings::*group, int Group::*field, int low,
                                                               int high)
{
    return [=](ServeSettings& s, const std::string& value) { return ReadNumber(value, low, high, s.*group.*field); };
}

const std::vector<SettingField>& Fields()
{
    // Built once on first use and shared by every call. Ranges are inclusive: "threads = 1" is
    // refused, while 2 through 1024 pass.
    static const std::vector<SettingField> fields = {
        {"db", false, Text(&ServeSettings::db)},
        {"listen", false,
         [](ServeSettings& s, const std::string& value) {
             s.listen.push_back(value);
             return true;
         }},
        {"packages", false, Text(&ServeSettings::packages)},
        {"fault-file", false, Text(&ServeSettings::faultFile)},
        {"log", false, Text(&ServeSettings::log)},
        {"admin", true,
         [](ServeSettings& s, const std::string& value) {
             // A bare switch arrives as "" and turns the setting on like "true". Anything other
             // than those two and "false" is refused.
             if (value != "" && value != "true" && value != "false") return false;
             s.admin = value != "false";
             return true;
         }},
        {"admin-token-file", false, Text(&ServeSettings::adminTokenFile)},
        {"key-lifetime-days", false,
         [](ServeSettings& s, const std::string& value) { return ReadNumber(value, 1, 3650, s.keyLifetimeDays); }},
        {"threads", false, Number(&ServeSettings::connections, &ConnectionLimits::threads, 2, 1024)},
        {"connections-per-address", false,
         Number(&ServeSettings::connections, &ConnectionLimits::connectionsPerAddress, 1, 100000)},
        {"read-timeout", false, Number(&ServeSettings::connections, &ConnectionLimits::readTimeoutSeconds, 1, 300)},
        {"keep-alive-requests", false,
         Number(&ServeSettings::connections, &ConnectionLimits::keepAliveRequests, 1, 100000)},
        {"keep-alive-timeout", false,
         Number(&ServeSettings::connections, &ConnectionLimits::keepAliveTimeoutSeconds, 1, 300)},
        {"login-attempts-per-address", false,
         Number(&ServeSettings::logins, &LoginLimits::attemptsPerAddressPerMinute, 1, 1000000)},
        {"login-failures-per-account", false,
         Number(&ServeSettings::logins, &LoginLimits::failuresPerAccountPer15Min, 1, 1000000)},
    };
    return fields;
}

const SettingField* FindField(const std::string& name)
{
    // Linear search. "config" has no row, so it is unknown here, and ServeOptionIsSwitch reports
    // it as taking a value.
    for (const SettingField& field : Fields())
        if (name == field.name) return &field;
    return nullptr;
}

std::string Trim(const std::string& text)
{
    // getline has already removed newlines; "\r" is trimmed so that files with Windows line ends
    // parse. Example: "  log = a.txt\r" trims to "log = a.txt".
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool Apply(const std::vector<std::pair<std::string, std::string>>& pairs, const std::string& where,
           ServeSettings& settings, std::string& error)
{
    // Pairs apply in order, so for a repeated name the later value wins. At the first unknown name
    // or refused value it stops and names the source, and the pairs before it stay applied.
    for (const auto& [name, value] : pairs) {
        const SettingField* field = FindField(name);
        if (!field) {
            error = where + ": unknown setting " + name;
            return false;
        }
        if (!field->apply(settings, value)) {
            error = where + ": bad value for " + name + ": " + value;
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<std::string> ServeOptionNames()
{
    std::vector<std::string> names = {"config"};
    for (const SettingField& field : Fields()) names.push_back(field.name);
    return names;
}

bool ServeOptionIsSwitch(const std::string& name)
{
    const SettingField* field = FindField(name);
    return field && field->isSwitch;
}

bool ParseSettingsFile(const std::string& text, std::vector<std::pair<std::string, std::string>>& pairs,
                       std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    // number counts every line, blank and comment lines included, so the message points at the
    // file's own line.
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        // Split at the first "=", so a value may itself hold "=": "db = a=b" gives ("db", "a=b").
        // An empty value is kept; only a missing "=" or an empty name is an error.
        const size_t equals = trimmed.find('=');
        if (equals == std::string::npos || Trim(trimmed.substr(0, equals)).empty()) {
            error = "line " + std::to_string(number) + ": not of the form name = value";
            return false;
        }
        pairs.emplace_back(Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1)));
    }
    return true;
}

bool ReadServeSettings(const std::vector<std::pair<std::string, std::string>>& commandLine, ServeSettings& settings,
                       std::string& error)
{
    std::vector<std::pair<std::string, std::string>> fromCommandLine;
    std::string configPath;
    bool commandLineListens = false;
    for (const auto& pair : commandLine) {
        if (pair.first == "config")
            configPath = pair.second;
        else
            fromCommandLine.push_back(pair);
        commandLineListens |= pair.first == "listen";
    }
    if (!configPath.empty()) {
        std::ifstream file(configPath);
        if (!file) {
            error = "cannot read " + configPath;
            return false;
        }
        std::stringstream text;
        text << file.rdbuf();
        std::vector<std::pair<std::string, std::string>> fromFile;
        if (!ParseSettingsFile(text.str(), fromFile, error)) {
            error = configPath + ": " + error;
            return false;
        }
        if (!Apply(fromFile, configPath, settings, error)) return false;
        // The file's addresses are dropped only when the command line names its own. The command
        // line's "listen" values are then appended, so they replace the file's addresses rather
        // than adding to them.
        if (commandLineListens) settings.listen.clear();
    }
    return Apply(fromCommandLine, "command line", settings, error);
}

} // namespace kavo::server
