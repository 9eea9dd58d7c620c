/*
 * Implements INetApi over IP Helper functions looked up at run time in iphlpapi.dll, and over the
 * Winsock resolver. The constructor loads the library once and finds each function. Every method
 * checks its own pointer and answers an empty list, nothing, or ERROR_PROC_NOT_FOUND when that
 * pointer is null. FromSystem and ToSystem convert forwarding rows: they swap the three address
 * fields between network and host byte order and copy the rest unchanged.
 */
#include "net_api_win32.h"

#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

#include <cstring>
#include <vector>

#include "win32/system_library.h"

namespace {

using GetAdaptersInfoFn = DWORD(WINAPI*)(PIP_ADAPTER_INFO, PULONG);
using GetIpForwardTableFn = DWORD(WINAPI*)(PMIB_IPFORWARDTABLE, PULONG, BOOL);
using ForwardEntryFn = DWORD(WINAPI*)(PMIB_IPFORWARDROW);
using GetIfEntryFn = DWORD(WINAPI*)(PMIB_IFROW);

// Only destination, mask and next hop are addresses and so are byte-swapped; interface index,
// type, protocol, age and metrics are plain numbers.
ForwardRow FromSystem(const MIB_IPFORWARDROW& row)
{
    ForwardRow result;
    result.destination = ntohl(row.dwForwardDest);
    result.mask = ntohl(row.dwForwardMask);
    result.policy = row.dwForwardPolicy;
    result.nextHop = ntohl(row.dwForwardNextHop);
    result.interfaceIndex = row.dwForwardIfIndex;
    result.type = row.dwForwardType;
    result.protocol = row.dwForwardProto;
    result.age = row.dwForwardAge;
    result.nextHopAS = row.dwForwardNextHopAS;
    result.metric1 = row.dwForwardMetric1;
    result.metric2 = row.dwForwardMetric2;
    result.metric3 = row.dwForwardMetric3;
    result.metric4 = row.dwForwardMetric4;
    result.metric5 = row.dwForwardMetric5;
    return result;
}

MIB_IPFORWARDROW ToSystem(const ForwardRow& row)
{
    // Undoes FromSystem field for field, so a row read from the table can be passed back unchanged
    // to DeleteRoute.
    MIB_IPFORWARDROW result{};
    result.dwForwardDest = htonl(row.destination);
    result.dwForwardMask = htonl(row.mask);
    result.dwForwardPolicy = row.policy;
    result.dwForwardNextHop = htonl(row.nextHop);
    result.dwForwardIfIndex = row.interfaceIndex;
    result.dwForwardType = row.type;
    result.dwForwardProto = row.protocol;
    result.dwForwardAge = row.age;
    result.dwForwardNextHopAS = row.nextHopAS;
    result.dwForwardMetric1 = row.metric1;
    result.dwForwardMetric2 = row.metric2;
    result.dwForwardMetric3 = row.metric3;
    result.dwForwardMetric4 = row.metric4;
    result.dwForwardMetric5 = row.metric5;
    return result;
}

class SystemNetApi : public INetApi
{
public:
    // library_ is declared before the function pointers, so it is constructed before the
    // initialisers below call Find on it.
    SystemNetApi()
        : library_(L"iphlpapi.dll"), getAdaptersInfo_(library_.Find<GetAdaptersInfoFn>("GetAdaptersInfo")),
          getIpForwardTable_(library_.Find<GetIpForwardTableFn>("GetIpForwardTable")),
          createIpForwardEntry_(library_.Find<ForwardEntryFn>("CreateIpForwardEntry")),
          deleteIpForwardEntry_(library_.Find<ForwardEntryFn>("DeleteIpForwardEntry")),
          getIfEntry_(library_.Find<GetIfEntryFn>("GetIfEntry"))
    {}

    // Asks with room for one adapter first and again with the size the system names when that is short.
    std::vector<AdapterInfo> Adapters() override
    {
        std::vector<AdapterInfo> adapters;
        if (!getAdaptersInfo_) return adapters;
        ULONG size = sizeof(IP_ADAPTER_INFO);
        std::vector<unsigned char> buffer(size);
        DWORD result = getAdaptersInfo_(reinterpret_cast<PIP_ADAPTER_INFO>(buffer.data()), &size);
        if (result == ERROR_BUFFER_OVERFLOW) {
            // The second call uses the size the first one wrote into size; if that call fails too,
            // the method answers an empty list.
            buffer.assign(size, 0);
            result = getAdaptersInfo_(reinterpret_cast<PIP_ADAPTER_INFO>(buffer.data()), &size);
        }
        if (result != NO_ERROR) return adapters;
        // The adapters form a linked list inside buffer, so buffer must stay alive until the loop
        // ends.
        for (auto* adapter = reinterpret_cast<PIP_ADAPTER_INFO>(buffer.data()); adapter; adapter = adapter->Next) {
            AdapterInfo info;
            info.index = adapter->Index;
            info.description = adapter->Description;
            // The first address is held inline in the adapter, and any further ones follow through
            // Next.
            for (PIP_ADDR_STRING address = &adapter->IpAddressList; address; address = address->Next) {
                info.ipAddresses.emplace_back(address->IpAddress.String);
            }
            info.dhcpServer = adapter->DhcpServer.IpAddress.String;
            adapters.push_back(std::move(info));
        }
        return adapters;
    }

    std::optional<std::vector<ForwardRow>> ForwardTable() override
    {
        if (!getIpForwardTable_) return std::nullopt;
        ULONG size = 0;
        // Called with no buffer only to learn the needed size, which the call writes into size.
        if (getIpForwardTable_(nullptr, &size, TRUE) != ERROR_INSUFFICIENT_BUFFER) return std::nullopt;
        std::vector<unsigned char> buffer;
        DWORD result = ERROR_INSUFFICIENT_BUFFER;
        // The table may grow between the size query and the read; the system then names the new size.
        for (int attempt = 0; attempt < 3 && result == ERROR_INSUFFICIENT_BUFFER; ++attempt) {
            // Each try reallocates to the latest size; after three short answers the method gives
            // up and returns nothing.
            buffer.assign(size, 0);
            // TRUE asks the system for the table sorted.
            result = getIpForwardTable_(reinterpret_cast<PMIB_IPFORWARDTABLE>(buffer.data()), &size, TRUE);
        }
        if (result != NO_ERROR) return std::nullopt;
        const auto* table = reinterpret_cast<const MIB_IPFORWARDTABLE*>(buffer.data());
        std::vector<ForwardRow> rows;
        // The dwNumEntries rows follow the count in the same buffer.
        rows.reserve(table->dwNumEntries);
        for (DWORD i = 0; i < table->dwNumEntries; ++i) rows.push_back(FromSystem(table->table[i]));
        return rows;
    }

    uint32_t CreateRoute(const ForwardRow& row) override
    {
        if (!createIpForwardEntry_) return ERROR_PROC_NOT_FOUND;
        MIB_IPFORWARDROW system = ToSystem(row);
        return createIpForwardEntry_(&system);
    }

    uint32_t DeleteRoute(const ForwardRow& row) override
    {
        if (!deleteIpForwardEntry_) return ERROR_PROC_NOT_FOUND;
        MIB_IPFORWARDROW system = ToSystem(row);
        return deleteIpForwardEntry_(&system);
    }

    std::optional<InterfaceCounters> Counters(uint32_t interfaceIndex) override
    {
        if (!getIfEntry_) return std::nullopt;
        MIB_IFROW row{};
        row.dwIndex = interfaceIndex;
        if (getIfEntry_(&row) != NO_ERROR) return std::nullopt;
        // The octet counters are 32-bit, so they wrap after 4 GiB of traffic.
        return InterfaceCounters{row.dwInOctets, row.dwOutOctets};
    }

    // The socket library is started around each look-up, as the resolver is used only now and then.
    std::optional<std::string> LookUpHost(const std::string& host) override
    {
        WSADATA data;
        // Winsock 1.1 is enough for gethostbyname; a failed start returns nothing and needs no
        // matching cleanup.
        if (WSAStartup(MAKEWORD(1, 1), &data) != 0) return std::nullopt;
        std::optional<std::string> address;
        if (const hostent* entry = gethostbyname(host.c_str())) {
            // Only an IPv4 entry with at least one address gives a result, and only its first
            // address is taken.
            if (entry->h_addrtype == AF_INET && entry->h_addr_list && entry->h_addr_list[0]) {
                in_addr first;
                memcpy(&first, entry->h_addr_list[0], sizeof(first));
                // inet_ntoa returns text in a buffer owned by the socket library, so it is copied
                // into the string before WSACleanup.
                address = inet_ntoa(first);
            }
        }
        // Paired with every successful WSAStartup, whether or not the name resolved.
        WSACleanup();
        return address;
    }

private:
    SystemLibrary library_;
    GetAdaptersInfoFn getAdaptersInfo_;
    GetIpForwardTableFn getIpForwardTable_;
    ForwardEntryFn createIpForwardEntry_;
    ForwardEntryFn deleteIpForwardEntry_;
    GetIfEntryFn getIfEntry_;
};

} // namespace

// Each call builds a new instance with its own SystemLibrary and its own looked-up functions.
std::unique_ptr<INetApi> CreateSystemNetApi() { return std::make_unique<SystemNetApi>(); }
