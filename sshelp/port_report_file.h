// The files through which the helper talks to the client: the port report "sshelp.ini" (section
// "succlocalport", keys "pac", "socks", "http") and, beside it, the traffic figures (section "traffic",
// keys "sent" and "received", rewritten each second). Each is written under a temporary name and then
// renamed over the real one, so the client never reads half a file.
#pragma once

#include <cstdint>
#include <string>

struct LocalPorts
{
    uint16_t pac = 0;
    uint16_t socks = 0;
    uint16_t http = 0;
};

// The report's text; traffic figures follow the ports when given.
std::string PortReportText(const LocalPorts& ports, uint64_t sent, uint64_t received);

// Writes text to path through a temporary file beside it; false when it cannot.
bool ReplaceFileAtomically(const std::wstring& path, const std::string& text);
