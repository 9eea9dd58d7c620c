// The adapters the DNS page offers and the driver buttons look at. The system lists every adapter; the
// page keeps the wired and wireless ones that are not the OpenVPN virtual adapter, in the system's order,
// each named as netsh knows it. Windows gives that name through the router configuration; where that
// gives none (the service is missing, as under Wine) the connection name of the adapter addresses list
// stands in, and the adapter description last, so no row is ever blank.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr uint32_t kAdapterTypeEthernet = 6;
inline constexpr uint32_t kAdapterTypeWireless = 71; // IEEE 802.11

struct NetworkAdapter
{
    uint32_t index = 0;
    uint32_t type = 0;
    std::wstring description;
    std::wstring routerName;     // from the router configuration; empty when it gave none
    std::wstring connectionName; // from the adapter addresses list; empty when it gave none
};

class IAdapterDirectory
{
public:
    virtual ~IAdapterDirectory() = default;
    // Every adapter the system lists, in its order; empty when it cannot list them.
    virtual std::vector<NetworkAdapter> Adapters() = 0;
};

struct AdapterChoice
{
    std::wstring name;
    uint32_t index = 0;
};

// The rows of the adapter list.
std::vector<AdapterChoice> AdapterChoices(const std::vector<NetworkAdapter>& adapters);
// The name a row shows for one adapter.
std::wstring AdapterDisplayName(const NetworkAdapter& adapter);
// True when the OpenVPN virtual adapter ("TAP-Win" in its description) is installed.
bool HasVirtualAdapterAmong(const std::vector<NetworkAdapter>& adapters);
