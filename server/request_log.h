// One line per request: time, listening address, client address, method, operation, body, status and the
// time taken. Passwords and access keys never reach the log: the "password" of a login's "d=" JSON and
// any field named like a password or a key are masked, and bytes that are not printable ASCII are written as \xHH so that one
// request stays one line.
#pragma once

#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

namespace kavo::server {

struct RequestLogEntry
{
    std::string localAddress;
    std::string remoteAddress;
    std::string method;
    std::string operation;
    std::string body;
    int status = 0;
    std::int64_t micros = 0;
};

std::string MaskSecrets(std::string_view body);
std::string FormatRequestLogLine(const RequestLogEntry& entry);

class RequestLog
{
public:
    explicit RequestLog(std::ostream& out) : out_(out) {}
    void Write(const RequestLogEntry& entry);

private:
    std::mutex mutex_;
    std::ostream& out_;
};

} // namespace kavo::server
