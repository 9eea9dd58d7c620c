/*
 * Finds an API operation by the client's "&t=" name with an exact, case-sensitive scan of a fixed
 * nine-entry table, returning nullptr for an unknown name.
 */
#include "api_operations.h"

#include <utility>

namespace kavo::server {

ApiOperation FindApiOperation(std::string_view name)
{
    static const std::pair<std::string_view, ApiOperation> kOperations[] = {
        {"softinfo", SoftInfo},   {"pc_login", PcLogin},         {"vpnlist", VpnList},
        {"routelist", RouteList}, {"pc_Get_FuZai", GetLoads},    {"outline", KickOtherLogins},
        {"ss_fastok", FastOk},    {"ss_fastonline", FastOnline}, {"ss_overfast", FastOver},
    };
    for (const auto& [operationName, operation] : kOperations)
        if (operationName == name) return operation;
    return nullptr;
}

} // namespace kavo::server
