// The ports the Shadowsocks helper reports in "sshelp.ini" (section "succlocalport"). Read with the
// lenient rules of the system's profile reader: a missing key, or one whose value does not start with
// digits, reads as 0, so a damaged file means "no port yet" rather than a wrong port.
#pragma once

#include <string_view>

struct SsPorts
{
    int pac = 0;
    int socks = 0;
    int http = 0;
};

SsPorts ParseSsPortReport(std::string_view iniText);
