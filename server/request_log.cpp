/*
 * Builds one line per request: local time, both addresses, method, operation, the body cut to 400
 * bytes with secret fields masked, status, and duration in milliseconds with one decimal. Write
 * formats the line before taking the lock, so the lock only covers writing and flushing it.
 */
#include "request_log.h"

#include "form_fields.h"
#include "json_answer.h"
#include "local_time.h"

#include <algorithm>
#include <cctype>

namespace kavo::server {
namespace {

constexpr size_t kMaxLoggedBody = 400;
constexpr const char* kMask = "***";

// Case-insensitive substring match: "Password", "AccessKey" and "userpwd" are secret, while "code"
// counts only as the whole name.
bool NamesSecret(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // Access keys (sent as "AccessKey", and as "code" by the web pages) work like passwords until they expire.
    return name.find("pass") != std::string::npos || name.find("pwd") != std::string::npos ||
           name.find("key") != std::string::npos || name.find("token") != std::string::npos || name == "code";
}

std::string MaskLoginJson(const std::string& value)
{
    Json::Value json;
    // Text that is not a JSON object could still hold the password somewhere: keep none of it.
    if (!ParseJson(value, json) || !json.isObject()) return kMask;
    // Only top-level members are checked; values nested deeper stay as they are.
    for (const std::string& name : json.getMemberNames())
        if (NamesSecret(name)) json[name] = kMask;
    return ToJsonText(json);
}

std::string Printable(std::string_view text)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        // Control bytes, bytes above 0x7e and the backslash itself become \xNN, so each entry
        // stays on one line and a literal backslash cannot pass for an escape.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

} // namespace

std::string MaskSecrets(std::string_view body)
{
    std::string out;
    const FormFields fields = FormFields::Parse(body);
    for (const auto& [name, value] : fields.Pairs()) {
        if (!out.empty()) out += '&';
        out += name + "=";
        if (name == "d")
            out += MaskLoginJson(value);
        else if (NamesSecret(name))
            out += kMask;
        else
            out += value;
    }
    return out;
}

std::string FormatRequestLogLine(const RequestLogEntry& entry)
{
    // Cut before masking: a 600-byte body keeps its first 400 bytes, so a "d" value cut in the
    // middle no longer parses as JSON and is replaced whole by "***", and "...(600 bytes)" is
    // appended.
    std::string body = MaskSecrets(entry.body.substr(0, std::min(entry.body.size(), kMaxLoggedBody)));
    if (entry.body.size() > kMaxLoggedBody) body += "...(" + std::to_string(entry.body.size()) + " bytes)";
    // 12345 micros gives "12.3ms": 12345/1000 is 12 and 12345%1000/100 is 3.
    return LocalTimeText() + " " + entry.localAddress + " " + entry.remoteAddress + " " + entry.method + " " +
           (entry.operation.empty() ? "-" : Printable(entry.operation)) + " [" + Printable(body) + "] " +
           std::to_string(entry.status) + " " + std::to_string(entry.micros / 1000) + "." +
           std::to_string(entry.micros % 1000 / 100) + "ms";
}

void RequestLog::Write(const RequestLogEntry& entry)
{
    const std::string line = FormatRequestLogLine(entry);
    std::lock_guard lock(mutex_);
    out_ << line << '\n';
    out_.flush();
}

} // namespace kavo::server
