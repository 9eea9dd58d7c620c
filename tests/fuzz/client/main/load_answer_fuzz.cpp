// Any bytes as the answer to the load request: reading it and storing the loads into a listed board must
// end without fault, whatever ids, loads, types and nesting the answer holds.
#include "node_probe.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<NodeLoad> loads;
    if (!ReadLoadAnswer(std::string(reinterpret_cast<const char*>(data), size), loads)) return 0;
    ProbeBoard board;
    std::vector<_vpnlist> rows(3);
    rows[0].jieid = 0;
    rows[1].jieid = 101;
    rows[2].jieid = -1;
    board.ReplaceList(rows);
    board.StoreLoads(loads);
    for (int32_t load : board.RowLoads()) (void)LoadText(load);
    return 0;
}
