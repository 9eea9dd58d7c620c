#include "net_api_win32.h"

#include <gtest/gtest.h>

#include "ipv4_text.h"
#include "resolve_host.h"
#include "route_manager.h"

namespace {

TEST(SystemNetApi, ReadsAdaptersTheForwardingTableAndCountersOfThisMachine)
{
    auto net = CreateSystemNetApi();
    const auto table = net->ForwardTable();
    ASSERT_TRUE(table.has_value());
    for (const ForwardRow& row : *table) {
        // Rows come back in host byte order: a destination never has bits outside its mask.
        EXPECT_EQ(row.destination & ~row.mask, 0u) << FormatIPv4(row.destination) << "/" << FormatIPv4(row.mask);
    }
    const auto adapters = net->Adapters();
    for (const AdapterInfo& adapter : adapters) {
        for (const std::string& address : adapter.ipAddresses) {
            if (address == "0.0.0.0") continue;
            EXPECT_TRUE(ParseIPv4(address)) << address;
            // The adapter holding an address is the tunnel interface for it, and its counters can be read.
            EXPECT_EQ(FindTunnelInterface(*net, address).index, adapter.index);
            EXPECT_TRUE(net->Counters(adapter.index).has_value()) << adapter.description;
        }
    }
    EXPECT_FALSE(net->Counters(0xFFFFFF).has_value());
    EXPECT_EQ(FindTunnelInterface(*net, "198.18.255.254").index, 0u);
}

TEST(SystemNetApi, ResolvesNamesAndLeavesUnresolvableOnesAsTheyAre)
{
    auto net = CreateSystemNetApi();
    EXPECT_EQ(ResolveHost(*net, "localhost"), "127.0.0.1");
    EXPECT_EQ(ResolveHost(*net, "203.0.113.7"), "203.0.113.7");
    EXPECT_EQ(ResolveHost(*net, "host.that-does-not-exist.invalid"), "host.that-does-not-exist.invalid");
}

} // namespace
