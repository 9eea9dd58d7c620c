/*
 * Falls back to the host text unchanged when the lookup yields nothing.
 */
#include "resolve_host.h"

#include "net_api.h"

std::string ResolveHost(INetApi& net, const std::string& host)
{
    if (auto address = net.LookUpHost(host)) return *address;
    return host;
}
