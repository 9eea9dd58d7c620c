// Any bytes as the proxy record left on disk: reading must end without fault, and a record that reads
// must survive being written and read again unchanged, since the next start puts exactly it back.
#include "proxy_record.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto settings = ParseProxyRecord(std::string(reinterpret_cast<const char*>(data), size));
    if (!settings) return 0;
    (void)PointsAtLocalClient(*settings);
    const auto again = ParseProxyRecord(SerializeProxyRecord(*settings));
    if (!again || again->flags != settings->flags || !(*again == *settings)) __builtin_trap();
    return 0;
}
