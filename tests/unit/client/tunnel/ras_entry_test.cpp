/*
 * Checks the builders that turn tunnel parameters into a phone-book entry and into dial
 * parameters, and the mapping from mode to VPN strategy. Both builders are pure, so each test only
 * inspects their returned fields.
 */
#include "ras_entry.h"

#include <gtest/gtest.h>

namespace {

TEST(RasEntry, StrategyFollowsTheModeAndEveryOtherValueTriesPptpFirst)
{
    const std::pair<int32_t, uint32_t> cases[] = {{MODE_PPTP, 1},    {MODE_L2TP, 3}, {MODE_IKEV2, 7}, {0, 2},
                                                  {MODE_OPENVPN, 2}, {MODE_SS, 2},   {6, 2},          {-1, 2}};
    // Only PPTP, L2TP and IKEv2 get their own strategies; every other value, including SS, 6 and
    // -1, gets 2.
    for (auto [mode, strategy] : cases) EXPECT_EQ(VpnStrategyFor(mode), strategy) << mode;
}

TEST(RasEntry, EntryCarriesTheVpnSettingsAndGlobalModeTakesTheRemoteGateway)
{
    TunnelParams params;
    params.mode = MODE_L2TP;
    params.host = L"vpn.example.test";
    params.usePreSharedKey = 1;
    for (int32_t global : {0, 1}) {
        params.global = global;
        const RasEntrySettings entry = BuildRasEntry(params);
        // Global mode changes only the 0x10 bit of options: 0x05000C10 versus 0x05000C00.
        EXPECT_EQ(entry.options, global ? 0x05000C10u : 0x05000C00u);
        // options2 is 0x10 when usePreSharedKey is set and 0 otherwise.
        EXPECT_EQ(entry.options2, 0x10u);
        EXPECT_EQ(entry.localPhoneNumber, L"vpn.example.test");
        EXPECT_EQ(entry.netProtocols, 4u);
        EXPECT_EQ(entry.framingProtocol, 1u);
        EXPECT_EQ(entry.entryType, 2u);
        EXPECT_EQ(entry.encryptionType, 3u);
        EXPECT_EQ(entry.vpnStrategy, 3u);
        EXPECT_EQ(entry.deviceType, L"vpn");
        EXPECT_EQ(entry.deviceName, L"RAS VPN Line 0");
        EXPECT_EQ(entry.redialCount, 0u);
        EXPECT_EQ(entry.redialPause, 1u);
    }
    params.usePreSharedKey = 0;
    EXPECT_EQ(BuildRasEntry(params).options2, 0u);
}

TEST(RasEntry, DialParametersNameTheEntryAndTheNodeWithAnEmptyDomain)
{
    TunnelParams params;
    params.host = L"203.0.113.7";
    params.userName = L"用户";
    params.password = L"secret";
    const RasDialParams dial = BuildRasDialParams(params);
    // The host is dialed as the phone number, and the domain is left empty.
    EXPECT_EQ(dial.entryName, ras_entry::kEntryName);
    EXPECT_EQ(dial.phoneNumber, L"203.0.113.7");
    EXPECT_EQ(dial.userName, L"用户");
    EXPECT_EQ(dial.password, L"secret");
    EXPECT_TRUE(dial.domain.empty());
}

} // namespace
