/*
 * Turns the system's adapter list into the rows the DNS page offers and answers whether the
 * virtual adapter is installed. Rows keep the input order, and each row's name comes from the
 * first non-empty of three names.
 */
#include "network_adapters.h"

namespace {

bool Contains(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

// Only wired (type 6) and wireless (type 71) adapters whose description lacks the virtual
// adapter's marker become rows.
bool IsOffered(const NetworkAdapter& adapter)
{
    const bool physicalKind = adapter.type == kAdapterTypeEthernet || adapter.type == kAdapterTypeWireless;
    return physicalKind && !Contains(adapter.description, L"TAP-Win32");
}

} // namespace

// For an adapter with no router name and connection name "Ethernet", the row shows "Ethernet";
// with both empty it falls back to the description.
std::wstring AdapterDisplayName(const NetworkAdapter& adapter)
{
    if (!adapter.routerName.empty()) return adapter.routerName;
    if (!adapter.connectionName.empty()) return adapter.connectionName;
    return adapter.description;
}

std::vector<AdapterChoice> AdapterChoices(const std::vector<NetworkAdapter>& adapters)
{
    std::vector<AdapterChoice> choices;
    for (const auto& adapter : adapters) {
        if (IsOffered(adapter)) choices.push_back({AdapterDisplayName(adapter), adapter.index});
    }
    return choices;
}

// Looks at every adapter, whatever its type, and stops at the first match.
bool HasVirtualAdapterAmong(const std::vector<NetworkAdapter>& adapters)
{
    for (const auto& adapter : adapters) {
        if (Contains(adapter.description, L"TAP-Win")) return true;
    }
    return false;
}
