// Faults that tests switch on at run time, per operation and per listening address. A rule is one line:
//
//     ADDRESS OPERATION MODE [MILLISECONDS]
//
// ADDRESS is a listening address ("127.0.0.2") or "*"; OPERATION is an API operation name ("softinfo"),
// "updateini", "otherini", "package" or "*"; MODE is one of
//     delay MS   answer normally after MS milliseconds
//     close      close the connection without answering
//     garbage    answer a body that is not JSON
//     http500    answer HTTP 500
//     empty      answer "{}"
//     refuse     answer a refusal envelope
//     none       no fault (a way to exempt one operation from a wider rule)
// Lines starting with "#" and blank lines are ignored. The most specific rule wins: an exact address
// beats "*", and at the same address an exact operation beats "*".
//
// Rules come from an admin request (they replace the table) or from a file that is read again whenever
// its text changes (it is small, so it is simply read for every request).
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace kavo::server {

enum class FaultMode { None, Delay, Close, Garbage, Http500, Empty, Refuse };

struct FaultRule
{
    std::string address;
    std::string operation;
    FaultMode mode = FaultMode::None;
    int delayMs = 0;
};

// False with a message naming the line when a line is not a rule.
bool ParseFaultRules(std::string_view text, std::vector<FaultRule>& rules, std::string& error);
std::string FormatFaultRules(const std::vector<FaultRule>& rules);

class FaultTable
{
public:
    explicit FaultTable(std::string filePath = {});
    bool Replace(std::string_view rulesText, std::string& error);
    std::string Describe();
    // The rule for a request to this listening address and operation; nullopt when none applies.
    std::optional<FaultRule> Find(const std::string& address, const std::string& operation);

private:
    void ReloadFileIfChanged();

    std::mutex mutex_;
    std::vector<FaultRule> rules_;
    std::string filePath_;
    std::optional<std::string> fileText_; // as last read; nullopt while the file does not exist
};

} // namespace kavo::server
