/*
 * Parses fault rule lines into a table and picks, for each request, the most specific rule that
 * matches its listening address and operation. Rules come from Replace or from a file that
 * Describe and Find reread under the table's lock before using the rules, so the mutex guards both
 * the rules and the remembered file text. FormatFaultRules writes rules back in the line form
 * ParseFaultRules reads.
 */
#include "fault_injection.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace kavo::server {
namespace {

struct ModeName
{
    const char* name;
    FaultMode mode;
};

const ModeName kModes[] = {
    {"none", FaultMode::None},       {"delay", FaultMode::Delay},     {"close", FaultMode::Close},
    {"garbage", FaultMode::Garbage}, {"http500", FaultMode::Http500}, {"empty", FaultMode::Empty},
    {"refuse", FaultMode::Refuse},
};

bool ParseRule(const std::string& line, FaultRule& rule, std::string& error)
{
    std::istringstream words(line);
    std::string mode, delay, extra;
    // Words are split on whitespace. With fewer than three words, mode stays empty; the fourth and
    // fifth words land in delay and extra.
    words >> rule.address >> rule.operation >> mode >> delay >> extra;
    if (mode.empty()) {
        error = "a rule needs an address, an operation and a mode";
        return false;
    }
    bool known = false;
    for (const ModeName& candidate : kModes)
        if (mode == candidate.name) {
            rule.mode = candidate.mode;
            known = true;
        }
    if (!known) {
        error = "unknown mode \"" + mode + "\"";
        return false;
    }
    const bool wantsDelay = rule.mode == FaultMode::Delay;
    // A fifth word is always an error; the fourth is required for delay and refused for every
    // other mode.
    if (!extra.empty() || wantsDelay != !delay.empty()) {
        error = wantsDelay ? "delay needs one number of milliseconds" : "only delay takes a number";
        return false;
    }
    if (wantsDelay) {
        // Allowing at most seven digits keeps stoi within int. Leading zeros are accepted, so
        // "0000500" gives 500.
        if (delay.size() > 7 || delay.find_first_not_of("0123456789") != std::string::npos) {
            error = "the delay must be 0 to 9999999 milliseconds";
            return false;
        }
        rule.delayMs = std::stoi(delay);
    }
    return true;
}

// The address weighs more than the operation: an exact address with a "*" operation scores 2 and
// beats a "*" address with an exact operation at 1, and both exact score 3.
int Specificity(const FaultRule& rule) { return (rule.address != "*" ? 2 : 0) + (rule.operation != "*" ? 1 : 0); }

} // namespace

bool ParseFaultRules(std::string_view text, std::vector<FaultRule>& rules, std::string& error)
{
    std::vector<FaultRule> parsed;
    std::istringstream lines{std::string(text)};
    std::string line;
    // Blank and comment lines still advance number, so an error names the line as counted in the
    // text.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        FaultRule rule;
        if (!ParseRule(line, rule, error)) {
            error = "line " + std::to_string(number) + ": " + error;
            return false;
        }
        parsed.push_back(std::move(rule));
    }
    // The output is replaced only when every line parsed, so a bad line leaves the caller's rules
    // untouched.
    rules = std::move(parsed);
    return true;
}

std::string FormatFaultRules(const std::vector<FaultRule>& rules)
{
    std::string text;
    for (const FaultRule& rule : rules) {
        for (const ModeName& candidate : kModes)
            if (candidate.mode == rule.mode) text += rule.address + " " + rule.operation + " " + candidate.name;
        if (rule.mode == FaultMode::Delay) text += " " + std::to_string(rule.delayMs);
        text += "\n";
    }
    return text;
}

FaultTable::FaultTable(std::string filePath) : filePath_(std::move(filePath)) {}

bool FaultTable::Replace(std::string_view rulesText, std::string& error)
{
    std::vector<FaultRule> rules;
    if (!ParseFaultRules(rulesText, rules, error)) return false;
    std::lock_guard lock(mutex_);
    rules_ = std::move(rules);
    return true;
}

std::string FaultTable::Describe()
{
    std::lock_guard lock(mutex_);
    ReloadFileIfChanged();
    return FormatFaultRules(rules_);
}

std::optional<FaultRule> FaultTable::Find(const std::string& address, const std::string& operation)
{
    std::lock_guard lock(mutex_);
    ReloadFileIfChanged();
    const FaultRule* best = nullptr;
    for (const FaultRule& rule : rules_) {
        if ((rule.address != "*" && rule.address != address) || (rule.operation != "*" && rule.operation != operation))
            continue;
        // The strict comparison keeps the earlier of two equally specific rules.
        if (!best || Specificity(rule) > Specificity(*best)) best = &rule;
    }
    // A winning none rule yields nullopt, which is how it exempts a request from a broader rule.
    if (!best || best->mode == FaultMode::None) return std::nullopt;
    return *best;
}

// Runs with mutex_ held. When a file is set, rules given by Replace last only until the file's
// text next differs from the text last read. fileText_ is updated even when parsing fails, so a
// bad file is reported once per change.
void FaultTable::ReloadFileIfChanged()
{
    if (filePath_.empty()) return;
    std::optional<std::string> text;
    if (std::ifstream file{filePath_}) {
        std::ostringstream content;
        content << file.rdbuf();
        text = content.str();
    }
    if (text == fileText_) return;
    fileText_ = text;
    std::vector<FaultRule> rules;
    std::string error;
    // A missing file means no faults; a file with a bad line keeps the rules in force and says why.
    if (!text)
        rules_.clear();
    else if (ParseFaultRules(*text, rules, error))
        rules_ = std::move(rules);
    else
        std::cerr << "fault file " << filePath_ << ": " << error << "\n";
}

} // namespace kavo::server
