/*
 * Unit tests for the rules that turn a node, a chosen route row and a member record into a go or a
 * refusal, into a tunnel mode and into the tunnel's parameters, plus the traffic and elapsed-time
 * texts. Most tests are tables of cases run in a loop, each case streaming its label or inputs
 * into the failure message so the failing row can be found. The cases pin precedence and
 * boundaries: which refusal wins when several apply, where a unit changes, and how comma lists are
 * read piece by piece the way atoi reads them.
 */
#include "acceleration_rules.h"

#include <gtest/gtest.h>

#include <climits>

#include "text_convert.h"

namespace {

// Builds a node with jieid 7, the given group and load, and every other field left as
// default-constructed, so each test sets only what it checks.
_vpnlist Node(int32_t radiusid, int32_t load = 0)
{
    _vpnlist node;
    node.jieid = 7;
    node.radiusid = radiusid;
    node.fuzai = load;
    return node;
}

// Each case breaks more than one later rule where it can, so the expected refusal proves the order
// of the checks: a missing node comes first, then an unusable route row, then group permission,
// then load.
TEST(CheckConnectChoice, RefusalsInTheOrderTheChecksRun)
{
    const _vpnlist permitted = Node(2);
    struct Case
    {
        const char* what;
        ConnectChoice choice;
        const _vpnlist* node;
        const char* radiusids;
        int32_t load;
        StartRefusal refusal;
    };
    // The first field of a choice is the node row (-1 for none), the second whether a route row is
    // selected, the third that row's tag; tag 0 is the placeholder row.
    const Case cases[] = {
        {"no node row, route row selected", {-1, true, 3}, &permitted, "2", 0, StartRefusal::NoNodeSelected},
        {"no node row, nothing else either", {-1, false, 0}, nullptr, "", 0, StartRefusal::NoNodeSelected},
        {"no route row", {0, false, 0}, &permitted, "2", 0, StartRefusal::RouteSetUnusable},
        {"placeholder route row", {0, true, 0}, &permitted, "2", 0, StartRefusal::RouteSetUnusable},
        {"placeholder before permission", {0, true, 0}, &permitted, "9", 100, StartRefusal::RouteSetUnusable},
        {"row of a node the map lacks", {4, true, 3}, nullptr, "2", 0, StartRefusal::NoNodeSelected},
        {"other group", {0, true, 3}, &permitted, "1,3", 0, StartRefusal::NoPermission},
        {"permission before load", {0, true, 3}, &permitted, "1", 100, StartRefusal::NoPermission},
        {"full", {0, true, 3}, &permitted, "1,2", 100, StartRefusal::NodeFull},
        {"99 is not full", {0, true, 3}, &permitted, "1,2", 99, StartRefusal::None},
        {"everything fits", {2, true, 5}, &permitted, "2", 0, StartRefusal::None},
    };
    for (const auto& c : cases) {
        // The node is copied so each case can set its own load without touching the shared
        // permitted node. When the case has no node, a default one is built but a null pointer is
        // passed.
        _vpnlist node = c.node ? *c.node : _vpnlist();
        node.fuzai = c.load;
        EXPECT_EQ(CheckConnectChoice(c.choice, c.node ? &node : nullptr, c.radiusids), c.refusal) << c.what;
    }
}

// Every refusal has a fixed text, and None maps to an empty string rather than to a message.
TEST(CheckConnectChoice, EachRefusalHasItsText)
{
    EXPECT_EQ(RefusalText(StartRefusal::NoNodeSelected), L"请先选择线路！");
    EXPECT_EQ(RefusalText(StartRefusal::RouteSetUnusable), L"该线路暂时无法使用，请更换！");
    EXPECT_EQ(RefusalText(StartRefusal::NoPermission), L"您没有权限使用该线路！请先升级会员类型！");
    EXPECT_EQ(RefusalText(StartRefusal::NodeFull), L"该线路已爆满，请更换其它线路！");
    EXPECT_EQ(RefusalText(StartRefusal::None), L"");
}

// Every piece between commas becomes one id, read as atoi would. For example, " 7,8x, x9,-2" gives
// 7 (leading space skipped), 8 (trailing letters ignored), 0 (no leading digit) and -2. An empty
// text still yields one id, 0.
TEST(SplitRadiusIds, EveryPieceCountsAsAtoiReadsIt)
{
    struct Case
    {
        const char* text;
        std::vector<int32_t> ids;
    };
    const Case cases[] = {
        {"", {0}},           {"5", {5}},     {"1,2,6", {1, 2, 6}},
        {"3,", {3, 0}},      {",4", {0, 4}}, {" 7,8x, x9,-2", {7, 8, 0, -2}},
        {"1,,2", {1, 0, 2}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitRadiusIds(c.text), c.ids) << c.text;
}

// An empty list, or a trailing comma, produces a 0 piece, so group 0 passes. "1,12" refuses group
// 2 because the pieces are compared as numbers, not searched as text.
TEST(MayUseNode, GroupZeroFollowsFromEmptyPieces)
{
    EXPECT_TRUE(MayUseNode("", 0));
    EXPECT_FALSE(MayUseNode("", 1));
    EXPECT_TRUE(MayUseNode("4,", 0));
    EXPECT_FALSE(MayUseNode("4", 0));
    EXPECT_TRUE(MayUseNode("1,12", 12));
    EXPECT_FALSE(MayUseNode("1,12", 2)) << "pieces are numbers, not text to search";
}

// An option index maps to a fixed mode (1 PPTP, 2 L2TP, 3 OpenVPN, 4 IKEv2, 5 SS). Option 0 or no
// selection falls back to the node's default: 2 is L2TP, 3 OpenVPN, 4 IKEv2 (PPTP when IKEv2 can't
// be dialled) and 5 SS.
TEST(ResolveTunnelMode, OptionsAndTheNodesDefault)
{
    struct Case
    {
        int selected; // the one selected option, -1 none
        int32_t modedef;
        bool ikev2;
        int32_t mode;
    };
    const Case
        cases[] =
            {
                {0, 3, true, MODE_OPENVPN},
                {0, 4, true, MODE_IKEV2},
                {0, 4, false, MODE_PPTP}, // IKEv2 not dialable here: PPTP instead
                {0, 5, false, MODE_SS},
                {1, 5, true, MODE_PPTP},
                {2, 1, true, MODE_L2TP},
                {3, 1, true, MODE_OPENVPN},
                {4, 1, false, MODE_IKEV2}, // an explicit choice stays (the option is disabled then anyway)
                {5, 2, true, MODE_SS},
                {-1, 2, true, MODE_L2TP}, // nothing selected: the group's fallback, the node's default
                {-1, 4, false, MODE_PPTP},
            };
    for (const auto& c : cases) {
        ModeOptions options{};
        // Only the chosen index is set; value-initialised options are all false, so -1 leaves
        // every option off.
        if (c.selected >= 0) options[c.selected] = true;
        EXPECT_EQ(ResolveTunnelMode(options, c.modedef, c.ikev2), c.mode) << c.selected << " " << c.modedef;
    }
    // With options 2 and 3 both set the result is OpenVPN, option 3's mode, so the later index
    // overrides the earlier one.
    ModeOptions several{};
    several[2] = several[3] = true;
    EXPECT_EQ(ResolveTunnelMode(several, 1, true), MODE_OPENVPN) << "the last selected option wins";
}

// The digest is sent when the group is exactly 6 or conn_md5 is non-zero, and -1 counts as
// non-zero. Group 60 shows that the group is compared as a number.
TEST(TunnelPassword, DigestForGroupSixOrWhenTheServiceAsks)
{
    MemberRecord member;
    member.password = "typed";
    member.password_md5 = "0123456789abcdef0123456789abcdef";
    struct Case
    {
        int32_t radiusid;
        int32_t connMd5;
        bool digest;
    };
    const Case cases[] = {{6, 0, true}, {6, 1, true}, {2, 1, true}, {2, 0, false}, {0, -1, true}, {60, 0, false}};
    for (const auto& c : cases) {
        member.conn_md5 = c.connMd5;
        EXPECT_EQ(TunnelPassword(member, Node(c.radiusid)), c.digest ? member.password_md5 : member.password)
            << c.radiusid << " " << c.connMd5;
    }
}

// The inputs arrive in different encodings (user name in UTF-8, node name, route set name and
// password in the ANSI code page), and each wide field must come back as the same text. Gateway 1
// sets global. Group 2 with conn_md5 left unset yields the typed password, not the digest.
TEST(MakeTunnelParams, FillsEveryFieldFromNodeRouteSetAndMember)
{
    _vpnlist node = Node(2);
    node.jiename = WideToAnsi(L"日本 东京 01");
    node.jiedomain = "jp1.example.net";
    node.socketport = 8388;
    node.tcpport = 443;
    node.udpport = 1194;
    _routename routeSet;
    routeSet.name = WideToAnsi(L"全局模式");
    routeSet.gateway = 1;
    routeSet.id = 3;
    MemberRecord member;
    member.user_name = WideToUtf8(L"测试用户");
    member.password = WideToAnsi(L"密码pw");
    member.password_md5 = "d47674ac2c7e54972b55dccb0338e717";

    const TunnelParams params = MakeTunnelParams(node, 3, routeSet, member, MODE_OPENVPN);
    EXPECT_EQ(params.global, 1);
    EXPECT_EQ(params.usePreSharedKey, 1);
    EXPECT_EQ(params.mode, MODE_OPENVPN);
    EXPECT_EQ(params.hostNarrow, "jp1.example.net");
    EXPECT_EQ(params.host, L"jp1.example.net");
    EXPECT_EQ(params.userName, L"测试用户");
    EXPECT_EQ(params.password, L"密码pw");
    EXPECT_EQ(params.ssPort, 8388);
    EXPECT_EQ(params.openVpnPort, 443);
    EXPECT_EQ(params.udpPort, 1194);
    EXPECT_EQ(params.routeListId, 3);
    EXPECT_EQ(params.nodeName, L"日本 东京 01");
    EXPECT_EQ(params.routeListName, L"全局模式");
    EXPECT_EQ(params.modeName, L"模式三");
}

// Any gateway other than 1, including -1, clears global. A default-constructed route set still
// yields the route list id passed in, an empty name and, because conn_md5 is 1, the digest as the
// password.
TEST(MakeTunnelParams, GatewayOtherThanOneAndAMissingRouteSet)
{
    MemberRecord member;
    member.conn_md5 = 1;
    member.password_md5 = "abc";
    for (int32_t gateway : {0, 2, -1}) {
        _routename routeSet;
        routeSet.gateway = gateway;
        EXPECT_EQ(MakeTunnelParams(Node(1), 9, routeSet, member, MODE_SS).global, 0) << gateway;
    }
    const TunnelParams params = MakeTunnelParams(Node(1), 9, _routename(), member, MODE_SS);
    EXPECT_EQ(params.routeListId, 9) << "the chosen row's tag, even when the catalogue lost the set";
    EXPECT_EQ(params.routeListName, L"");
    EXPECT_EQ(params.modeName, L"高速模式");
    EXPECT_EQ(params.password, L"abc");
}

// Each unit starts strictly above the previous one's 1024 multiple: 1024 stays "1024B" and 1025
// becomes "1.00KB". 1536 / 1024 = 1.5 gives "1.50KB". GB is the largest unit, so INT64_MAX shows
// 8589934592.00GB.
TEST(FormatTraffic, BinaryUnitsWithStrictBounds)
{
    struct Case
    {
        int64_t bytes;
        const wchar_t* text;
    };
    const Case cases[] = {
        {0, L"0B"},
        {1, L"1B"},
        {1024, L"1024B"},
        {1025, L"1.00KB"},
        {1536, L"1.50KB"},
        {1048576, L"1024.00KB"},
        {1048577, L"1.00MB"},
        {1073741824, L"1024.00MB"},
        {1073741825, L"1.00GB"},
        {5LL << 30, L"5.00GB"},
        {(1LL << 32) + 5, L"4.00GB"}, // upper half non-zero, lower half tiny
        {INT64_MAX, L"8589934592.00GB"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatTraffic(c.bytes), c.text) << c.bytes;
}

// Hours wrap every 24. INT_MAX = 2147483647 s is 596523 h, 14 min and 7 s, and 596523 mod 24 = 3,
// giving "03:14:07". 90061 s is 25:01:01 and shows as 01:01:01.
TEST(FormatElapsed, HoursStartAgainAfterADay)
{
    struct Case
    {
        int32_t seconds;
        const wchar_t* text;
    };
    const Case cases[] = {
        {0, L"00:00:00"},     {1, L"00:00:01"},      {59, L"00:00:59"},      {60, L"00:01:00"},
        {3599, L"00:59:59"},  {3600, L"01:00:00"},   {86399, L"23:59:59"},   {86400, L"00:00:00"},
        {90061, L"01:01:01"}, {360000, L"04:00:00"}, {INT_MAX, L"03:14:07"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatElapsed(c.seconds), c.text) << c.seconds;
}

// In these cases the Wow64 flag changes the result only on 10.0. On 6.1 a Wow64 process stays
// capable.
TEST(Ikev2CapableFor, WindowsVersionsAndWow64)
{
    struct Case
    {
        uint32_t major, minor;
        std::optional<bool> wow64;
        bool capable;
    };
    const Case cases[] = {
        {0, 0, std::nullopt, false},                       // version unknown
        {5, 1, false, false},                              // XP
        {6, 0, false, false},                              // Vista
        {6, 1, true, true},                                // 7, even for a 32-bit process on 64-bit Windows
        {6, 2, false, true},                               // 8
        {6, 3, false, false},                              // 8.1
        {10, 0, false, true},        {10, 0, true, false}, // 32-bit process on 64-bit Windows 10
        {10, 0, std::nullopt, true},                       // no IsWow64Process
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ikev2CapableFor(c.major, c.minor, c.wow64), c.capable) << c.major << "." << c.minor;
}

} // namespace
