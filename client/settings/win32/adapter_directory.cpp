/*
 * Lists the system's network adapters with the names a row can show, loading the IP helper and
 * router configuration libraries at run time. Each function is looked up by name and checked
 * before use, so a missing library or entry point leaves its step empty instead of failing.
 * Adapters takes index, type and description from the adapter info list, then adds each adapter's
 * router configuration name (found through the interface table) and its IPv4 connection name, both
 * matched by interface index. Every list is fetched into a growing buffer by QueryGrowing.
 */
#include "adapter_directory.h"

// winsock2 before windows.h, which iphlpapi's headers need.
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
#include <mprapi.h>

#include <map>
#include <vector>

#include "common/text_convert.h"
#include "win32/system_library.h"

namespace {

using GetAdaptersInfoFn = DWORD(WINAPI*)(PIP_ADAPTER_INFO, PULONG);
using GetInterfaceInfoFn = DWORD(WINAPI*)(PIP_INTERFACE_INFO, PULONG);
using GetAdaptersAddressesFn = ULONG(WINAPI*)(ULONG, ULONG, PVOID, PIP_ADAPTER_ADDRESSES, PULONG);
using MprConfigServerConnectFn = DWORD(WINAPI*)(LPWSTR, HANDLE*);
using MprConfigServerDisconnectFn = VOID(WINAPI*)(HANDLE);
using MprConfigGetFriendlyNameFn = DWORD(WINAPI*)(HANDLE, PWCHAR, PWCHAR, DWORD);

// Calls `query(buffer, &size)` with a growing buffer until it stops asking for more (at most a few times,
// as the list may grow between the calls); answers the filled buffer, or nothing.
template <typename Query>
std::vector<unsigned char> QueryGrowing(Query query, ULONG firstSize, DWORD moreNeeded)
{
    // Each failed call with the "more needed" answer leaves the required size in `size`, so the
    // next attempt allocates exactly that much.
    ULONG size = firstSize;
    // Three attempts bound the retries if the list keeps growing between calls; after that the
    // answer is nothing.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::vector<unsigned char> buffer(size);
        const DWORD result = query(buffer.data(), &size);
        if (result == NO_ERROR) return buffer;
        // Any answer other than success or "more needed" ends the attempts at once with nothing.
        if (result != moreNeeded) break;
    }
    return {};
}

constexpr wchar_t kTcpipDevicePrefix[] = L"\\DEVICE\\TCPIP_";

class SystemAdapterDirectory : public IAdapterDirectory
{
public:
    // The libraries are members declared before the function pointers, so they are loaded before
    // any lookup in this list runs.
    SystemAdapterDirectory()
        : iphlpapi_(L"iphlpapi.dll"), mprapi_(L"mprapi.dll"),
          getAdaptersInfo_(iphlpapi_.Find<GetAdaptersInfoFn>("GetAdaptersInfo")),
          getInterfaceInfo_(iphlpapi_.Find<GetInterfaceInfoFn>("GetInterfaceInfo")),
          getAdaptersAddresses_(iphlpapi_.Find<GetAdaptersAddressesFn>("GetAdaptersAddresses")),
          mprConnect_(mprapi_.Find<MprConfigServerConnectFn>("MprConfigServerConnect")),
          mprDisconnect_(mprapi_.Find<MprConfigServerDisconnectFn>("MprConfigServerDisconnect")),
          mprFriendlyName_(mprapi_.Find<MprConfigGetFriendlyNameFn>("MprConfigGetFriendlyName"))
    {}

    std::vector<NetworkAdapter> Adapters() override
    {
        std::vector<NetworkAdapter> adapters = ListAdapters();
        const std::map<uint32_t, std::wstring> connectionNames = ConnectionNames();
        // Both extra names are optional: an index missing from the connection map leaves
        // connectionName empty, and the display name falls back further.
        for (auto& adapter : adapters) {
            adapter.routerName = RouterName(adapter.index);
            const auto named = connectionNames.find(adapter.index);
            if (named != connectionNames.end()) adapter.connectionName = named->second;
        }
        return adapters;
    }

private:
    std::vector<NetworkAdapter> ListAdapters() const
    {
        std::vector<NetworkAdapter> adapters;
        if (!getAdaptersInfo_) return adapters;
        auto buffer =
            QueryGrowing([&](unsigned char* data,
                             ULONG* size) { return getAdaptersInfo_(reinterpret_cast<PIP_ADAPTER_INFO>(data), size); },
                         sizeof(IP_ADAPTER_INFO), ERROR_BUFFER_OVERFLOW);
        if (buffer.empty()) return adapters;
        // The entries are a linked list inside the buffer, so the buffer must stay alive while the
        // loop walks it.
        for (auto* info = reinterpret_cast<PIP_ADAPTER_INFO>(buffer.data()); info; info = info->Next) {
            NetworkAdapter adapter;
            adapter.index = info->Index;
            adapter.type = info->Type;
            // The adapter info list gives the description as an ANSI string, hence the conversion.
            adapter.description = AnsiToWide(info->Description);
            adapters.push_back(std::move(adapter));
        }
        return adapters;
    }

    // The router configuration's name of the interface with this index; empty when it gives none.
    std::wstring RouterName(uint32_t index) const
    {
        // The disconnect function is not required here; the connection is simply not released when
        // it is missing.
        if (!getInterfaceInfo_ || !mprConnect_ || !mprFriendlyName_) return L"";
        // The interface table is fetched again for each adapter, so one lookup costs a table query
        // and a router configuration connection.
        auto buffer = QueryGrowing(
            [&](unsigned char* data, ULONG* size) {
                return getInterfaceInfo_(reinterpret_cast<PIP_INTERFACE_INFO>(data), size);
            },
            sizeof(IP_INTERFACE_INFO), ERROR_INSUFFICIENT_BUFFER);
        if (buffer.empty()) return L"";
        const auto* table = reinterpret_cast<const IP_INTERFACE_INFO*>(buffer.data());
        for (LONG i = 0; i < table->NumAdapters; ++i) {
            if (table->Adapter[i].Index == index) return FriendlyNameOfGuid(table->Adapter[i].Name);
        }
        return L"";
    }

    std::wstring FriendlyNameOfGuid(const wchar_t* deviceName) const
    {
        std::wstring guid = deviceName;
        // The interface table names "\DEVICE\TCPIP_{guid}"; the router configuration knows the GUID alone.
        const std::wstring prefix = kTcpipDevicePrefix;
        // "\DEVICE\TCPIP_{guid}" becomes "{guid}"; a name without the prefix is passed on
        // unchanged.
        if (guid.compare(0, prefix.size(), prefix) == 0) guid.erase(0, prefix.size());
        HANDLE config = nullptr;
        if (mprConnect_(nullptr, &config) != NO_ERROR) return L"";
        wchar_t name[256] = {}; // 512 bytes
        // The buffer size is given in bytes, 512 for these 256 wide characters.
        const DWORD result = mprFriendlyName_(config, guid.data(), name, sizeof name);
        if (mprDisconnect_) mprDisconnect_(config);
        // Forces termination so a name that filled the whole buffer still ends inside it.
        name[255] = L'\0';
        return result == NO_ERROR ? name : L"";
    }

    // Connection names by IPv4 interface index.
    std::map<uint32_t, std::wstring> ConnectionNames() const
    {
        std::map<uint32_t, std::wstring> names;
        if (!getAdaptersAddresses_) return names;
        // AF_INET asks for IPv4 interface indexes, which are the ones the adapter info list uses;
        // skipping anycast, multicast and DNS server lists keeps the buffer smaller.
        const ULONG flags = GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
        auto buffer = QueryGrowing(
            [&](unsigned char* data, ULONG* size) {
                return static_cast<DWORD>(getAdaptersAddresses_(AF_INET, flags, nullptr,
                                                                reinterpret_cast<PIP_ADAPTER_ADDRESSES>(data), size));
            },
            16 * 1024, ERROR_BUFFER_OVERFLOW);
        if (buffer.empty()) return names;
        for (auto* entry = reinterpret_cast<PIP_ADAPTER_ADDRESSES>(buffer.data()); entry; entry = entry->Next) {
            // Empty friendly names are left out so the row falls back to the description rather
            // than showing blank; a repeated index keeps the last name.
            if (entry->FriendlyName && *entry->FriendlyName) names[entry->IfIndex] = entry->FriendlyName;
        }
        return names;
    }

    SystemLibrary iphlpapi_;
    SystemLibrary mprapi_;
    GetAdaptersInfoFn getAdaptersInfo_;
    GetInterfaceInfoFn getInterfaceInfo_;
    GetAdaptersAddressesFn getAdaptersAddresses_;
    MprConfigServerConnectFn mprConnect_;
    MprConfigServerDisconnectFn mprDisconnect_;
    MprConfigGetFriendlyNameFn mprFriendlyName_;
};

} // namespace

// Each call creates a new directory that loads and looks up its own library functions.
std::unique_ptr<IAdapterDirectory> CreateSystemAdapterDirectory() { return std::make_unique<SystemAdapterDirectory>(); }
