// Any bytes as the helper's "sshelp.ini": reading must end without fault, and a port it reports is
// always a real one (1 to 65535) or 0 for "none yet".
#include "ss_port_report.h"

#include <cstdint>
#include <string_view>

namespace {

bool IsPortOrNone(int port) { return port >= 0 && port <= 65535; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SsPorts ports = ParseSsPortReport(text);
    if (!IsPortOrNone(ports.pac) || !IsPortOrNone(ports.socks) || !IsPortOrNone(ports.http)) __builtin_trap();
    const SsTraffic traffic = ParseSsTraffic(text);
    if (traffic.sent < 0 || traffic.received < 0) __builtin_trap();
    return 0;
}
