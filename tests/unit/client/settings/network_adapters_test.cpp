/*
 * Checks how the system's adapter list becomes rows to pick from: only wired and wireless types
 * are kept, minus any adapter whose description marks it as the virtual one. Each row is named by
 * its router name, then its connection name, then its description, whichever is first non-empty.
 * The virtual adapter is recognised by its description alone, whatever type it reports.
 */
#include "client/settings/network_adapters.h"

#include <gtest/gtest.h>

namespace {

// Builds an adapter in the field order index, type, description, router name, connection name;
// both names default to empty.
NetworkAdapter Adapter(uint32_t index, uint32_t type, std::wstring description, std::wstring routerName = L"",
                       std::wstring connectionName = L"")
{
    return {index, type, std::move(description), std::move(routerName), std::move(connectionName)};
}

TEST(NetworkAdapters, TheListKeepsWiredAndWirelessAdaptersButNotTheVirtualOne)
{
    // Types 23 and 24 are neither kept constant, and the TAP adapter is Ethernet yet still
    // dropped, so two rows remain in input order.
    const std::vector<NetworkAdapter> system = {
        Adapter(11, kAdapterTypeEthernet, L"Intel(R) Ethernet Connection", L"以太网"),
        Adapter(12, 23, L"WAN Miniport (PPP)", L"PPP"),
        Adapter(13, 24, L"Software Loopback Interface 1", L"Loopback"),
        Adapter(14, kAdapterTypeEthernet, L"TAP-Win32 Adapter V9", L"本地连接 2"),
        Adapter(15, kAdapterTypeWireless, L"Intel(R) Wi-Fi 6 AX201", L"WLAN"),
    };
    const auto rows = AdapterChoices(system);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, L"以太网");
    EXPECT_EQ(rows[0].index, 11u);
    EXPECT_EQ(rows[1].name, L"WLAN");
    EXPECT_EQ(rows[1].index, 15u);
}

TEST(NetworkAdapters, ARowIsNamedByTheFirstNameTheSystemGives)
{
    struct Case
    {
        const char* what;
        NetworkAdapter adapter;
        const wchar_t* shown;
    };
    // Each case blanks one more name, stepping down the order of preference.
    const Case cases[] = {
        {"router name first", Adapter(1, 6, L"Realtek PCIe GbE", L"以太网", L"Ethernet"), L"以太网"},
        {"connection name without router configuration", Adapter(1, 6, L"Realtek PCIe GbE", L"", L"eth0"), L"eth0"},
        {"description when neither names it", Adapter(1, 6, L"Realtek PCIe GbE"), L"Realtek PCIe GbE"},
    };
    for (const Case& c : cases) EXPECT_EQ(AdapterDisplayName(c.adapter), c.shown) << c.what;
}

TEST(NetworkAdapters, NoAdaptersGiveNoRows) { EXPECT_TRUE(AdapterChoices({}).empty()); }

// Both TAP description variants count, whether the type is 53 or 6.
TEST(NetworkAdapters, TheVirtualAdapterIsFoundByItsDescriptionWhateverItsType)
{
    EXPECT_FALSE(HasVirtualAdapterAmong({}));
    EXPECT_FALSE(HasVirtualAdapterAmong({Adapter(1, 6, L"Realtek PCIe GbE")}));
    EXPECT_TRUE(
        HasVirtualAdapterAmong({Adapter(1, 6, L"Realtek PCIe GbE"), Adapter(2, 53, L"TAP-Windows Adapter V9")}));
    EXPECT_TRUE(HasVirtualAdapterAmong({Adapter(2, 6, L"TAP-Win32 Adapter OAS")}));
}

} // namespace
