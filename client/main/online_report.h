// The service requests that keep the operator informed about an account's connections: throwing other
// logins off-line before a dial, and opening, keeping alive and closing a high-speed (mode 5) connection.
// Each request is one POST to the base address the login settled on; there is no retry and no fall-back.
#pragma once

#include <cstdint>
#include <string>

// The answer rule of the reports: the "Ok_Code" of an answer that parses and is not a refusal, else 0.
int32_t ReadReportAnswer(const std::string& body);

class OnlineReporter
{
public:
    // baseAddress ends in "client.php?p=apipc"; accessKey is the member record's key.
    OnlineReporter(std::string baseAddress, std::string accessKey);

    void KickOtherLogins() const;
    // extra: "&jdip=" + node host. The new connection's service number, 0 when refused or unreachable.
    int32_t ReportFastOk(const std::string& extra) const;
    // extra: "&onlineid=<id>". Non-zero when the service took the keep-alive.
    int32_t ReportFastOnline(const std::string& extra) const;
    // extra: "&onlineid=<id>".
    void ReportFastOver(const std::string& extra) const;

private:
    std::string Send(const char* suffix, const std::string& extra) const;

    std::string baseAddress_;
    std::string accessKey_;
};
