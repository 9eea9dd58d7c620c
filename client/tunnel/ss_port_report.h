// The ports the Shadowsocks helper reports in "sshelp.ini" (section "succlocalport"). Read with the
// lenient rules of the system's profile reader: a missing key, or one whose value does not start with
// digits, reads as 0, so a damaged file means "no port yet" rather than a wrong port.
#pragma once

#include <cstdint>
#include <string_view>

struct SsPorts
{
    int pac = 0;
    int socks = 0;
    int http = 0;
};

SsPorts ParseSsPortReport(std::string_view iniText);

// The traffic figures a helper may publish in the same file (section "traffic", keys "sent" and
// "received": bytes since it started). A helper that publishes none, or damaged text, reads as 0.
struct SsTraffic
{
    int64_t sent = 0;
    int64_t received = 0;
};

SsTraffic ParseSsTraffic(std::string_view iniText);
