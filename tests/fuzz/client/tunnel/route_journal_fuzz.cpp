// Any bytes as a route journal left by a crashed run: reading must end without fault, and whatever it
// proves must be rows the client could have added (our protocol, never the default route); a damaged
// journal proves nothing.
#include "route_journal.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const RouteJournalReading reading = ReadRouteJournal(std::string(reinterpret_cast<const char*>(data), size));
    if (reading.damaged && !reading.ours.empty()) __builtin_trap();
    for (const ForwardRow& row : reading.ours) {
        if (row.protocol != 3 || row.mask == 0) __builtin_trap();
    }
    return 0;
}
