/*
 * Holds the acceleration controller's decisions as stateless functions, so each answer depends
 * only on its arguments. CheckConnectChoice runs the refusal checks, using SplitRadiusIds through
 * MayUseNode and IsNodeFull. ResolveTunnelMode and TunnelPassword feed MakeTunnelParams, which
 * builds what the dial is handed. FormatTraffic and FormatElapsed render the status page's
 * figures.
 */
#include "acceleration_rules.h"

#include <cstdio>
#include <cstdlib>

#include "text_convert.h"

namespace {

// The accounting group whose nodes always take the password digest.
constexpr int32_t kDigestRadiusGroup = 6;
// A load percentage strictly above this counts as full.
constexpr int32_t kFullLoadAbove = 99;

// Copies byte by byte, so it suits only the ASCII texts the formatters produce.
std::wstring Widen(const char* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); }

} // namespace

std::wstring RefusalText(StartRefusal refusal)
{
    switch (refusal) {
    case StartRefusal::NoNodeSelected:
        return L"请先选择线路！";
    case StartRefusal::RouteSetUnusable:
        return L"该线路暂时无法使用，请更换！";
    case StartRefusal::NoPermission:
        return L"您没有权限使用该线路！请先升级会员类型！";
    case StartRefusal::NodeFull:
        return L"该线路已爆满，请更换其它线路！";
    case StartRefusal::None:
        break;
    }
    return std::wstring();
}

// The order decides which refusal is shown. An unselected server row is reported before an
// unusable route set, even when both hold. A route set id of 0 is the placeholder row and is
// refused.
StartRefusal CheckConnectChoice(const ConnectChoice& choice, const _vpnlist* node, const std::string& radiusids)
{
    if (choice.serverRow < 0) return StartRefusal::NoNodeSelected;
    if (!choice.routeRowSelected || choice.routeSetId == 0) return StartRefusal::RouteSetUnusable;
    if (node == nullptr) return StartRefusal::NoNodeSelected;
    if (!MayUseNode(radiusids, node->radiusid)) return StartRefusal::NoPermission;
    if (IsNodeFull(node->fuzai)) return StartRefusal::NodeFull;
    return StartRefusal::None;
}

// Each piece runs from start up to the next comma, so "3,,5" has an empty middle piece that reads
// as 0, giving {3, 0, 5}.
std::vector<int32_t> SplitRadiusIds(const std::string& radiusids)
{
    std::vector<int32_t> ids;
    size_t start = 0;
    for (;;) {
        const size_t comma = radiusids.find(',', start);
        const std::string piece =
            radiusids.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        ids.push_back(std::atoi(piece.c_str()));
        if (comma == std::string::npos) return ids;
        start = comma + 1;
    }
}

bool MayUseNode(const std::string& radiusids, int32_t nodeRadiusId)
{
    for (int32_t id : SplitRadiusIds(radiusids))
        if (id == nodeRadiusId) return true;
    return false;
}

bool IsNodeFull(int32_t loadPercent) { return loadPercent > kFullLoadAbove; }

// Example: a default of IKEv2 on a system that cannot dial it becomes PPTP. If the options at
// MODE_PPTP and MODE_SS are both selected, the loop overwrites with the later index, so MODE_SS
// wins.
int32_t ResolveTunnelMode(const ModeOptions& selected, int32_t nodeDefaultMode, bool ikev2Capable)
{
    int32_t mode = nodeDefaultMode;
    if (mode == MODE_IKEV2 && !ikev2Capable) mode = MODE_PPTP;
    for (int32_t option = MODE_PPTP; option <= MODE_SS; ++option)
        if (selected[option]) mode = option;
    return mode;
}

// Returns a reference into member, so the result is valid only while member lives.
const std::string& TunnelPassword(const MemberRecord& member, const _vpnlist& node)
{
    if (node.radiusid == kDigestRadiusGroup || member.conn_md5 != 0) return member.password_md5;
    return member.password;
}

TunnelParams MakeTunnelParams(const _vpnlist& node, int32_t routeSetId, const _routename& routeSet,
                              const MemberRecord& member, int32_t mode)
{
    TunnelParams params;
    // Only gateway 1 sends everything through the tunnel; any other value gives 0.
    params.global = routeSet.gateway == 1 ? 1 : 0;
    params.usePreSharedKey = 1;
    params.mode = mode;
    params.hostNarrow = node.jiedomain;
    params.host = AnsiToWide(node.jiedomain);
    // The member record keeps the service's texts as received (UTF-8); the typed passwords are ANSI.
    params.userName = Utf8ToWide(member.user_name);
    params.password = AnsiToWide(TunnelPassword(member, node));
    params.ssPort = node.socketport;
    params.openVpnPort = node.tcpport;
    params.udpPort = node.udpport;
    params.routeListId = routeSetId;
    params.nodeName = AnsiToWide(node.jiename);
    params.routeListName = AnsiToWide(routeSet.name);
    params.modeName = ModeDisplayName(mode);
    return params;
}

std::wstring FormatTraffic(int64_t bytes)
{
    // The low half is compared only once the high half is zero; 5 GiB has a high half of 1 and
    // goes straight to GB. 1024 is not above 1<<10 and prints "1024B", while 1025 prints "1.00KB".
    const uint32_t high = static_cast<uint32_t>(static_cast<uint64_t>(bytes) >> 32);
    const uint32_t low = static_cast<uint32_t>(static_cast<uint64_t>(bytes));
    const double value = static_cast<double>(bytes);
    char text[64];
    if (high != 0 || low > (1u << 30))
        std::snprintf(text, sizeof text, "%0.2fGB", value / (1u << 30));
    else if (low > (1u << 20))
        std::snprintf(text, sizeof text, "%0.2fMB", value / (1u << 20));
    else if (low > (1u << 10))
        std::snprintf(text, sizeof text, "%0.2fKB", value / (1u << 10));
    else
        std::snprintf(text, sizeof text, "%uB", low);
    return Widen(text);
}

std::wstring FormatElapsed(int32_t seconds)
{
    // Whole days are taken out of the hours. For 90061 seconds, hours are 25-24=1, minutes
    // 1501-1500=1 and seconds 1, giving "01:01:01".
    const int32_t hours = seconds / 3600 - (seconds / 86400) * 24;
    const int32_t minutes = seconds / 60 - (seconds / 3600) * 60;
    char text[48];
    std::snprintf(text, sizeof text, "%.2d:%.2d:%.2d", hours, minutes, seconds % 60);
    return Widen(text);
}

// Examples: 6.1 gives true and 6.3 false. 10.0 in a 32-bit process on a 64-bit system gives false.
// An unknown Wow64 answer counts as not under Wow64.
bool Ikev2CapableFor(uint32_t major, uint32_t minor, std::optional<bool> runsUnderWow64)
{
    if (major < 6) return false;
    if (major == 6) return minor == 1 || minor == 2;
    return !runsUnderWow64.value_or(false);
}
