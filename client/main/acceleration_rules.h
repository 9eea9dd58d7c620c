// The acceleration controller's decisions, kept apart from the window so they can be checked on their own:
// whether the chosen node may be dialed, which tunnel mode the options select, what the dial is handed, and
// how the status page writes elapsed time and traffic. The panel (win32/acceleration_panel.cpp) reads the
// controls, asks these functions and shows their answers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/service/catalogue_records.h"
#include "client/service/member_record.h"
#include "dial_types.h"

// Why a click on "btn_connect" dials nothing, in the order the checks run.
enum class StartRefusal {
    None,
    NoNodeSelected,   // "请先选择线路！"
    RouteSetUnusable, // "该线路暂时无法使用，请更换！"
    NoPermission,     // "您没有权限使用该线路！请先升级会员类型！"
    NodeFull,         // "该线路已爆满，请更换其它线路！"
};

// The message box text of a refusal; empty for None.
std::wstring RefusalText(StartRefusal refusal);

// What the lists show as chosen when the user clicks "btn_connect".
struct ConnectChoice
{
    int serverRow = -1; // selected row of "serverlist"; negative: none
    bool routeRowSelected = false;
    int32_t routeSetId = 0; // tag of the selected "routeslist" row (0 is the placeholder row)
};

// The checks before a dial. `node` is the listed node of the selected row, null when the node map does
// not hold it (then there is nothing the user could have chosen, and the answer is NoNodeSelected).
StartRefusal CheckConnectChoice(const ConnectChoice& choice, const _vpnlist* node, const std::string& radiusids);

// The member's "radiusids" split at every comma, each piece read as atoi does. The piece after the last
// comma counts even when empty, so "" gives {0} and "3," gives {3, 0}.
std::vector<int32_t> SplitRadiusIds(const std::string& radiusids);
bool MayUseNode(const std::string& radiusids, int32_t nodeRadiusId);
// Loads above 99 percent are refused; 99 itself is still accepted.
bool IsNodeFull(int32_t loadPercent);

// Which of the options "mode0" to "mode5" are selected, by number.
using ModeOptions = std::array<bool, 6>;

// "mode0" takes the node's default mode, with IKEv2 turned into PPTP where the system cannot dial IKEv2;
// a selected "mode1" to "mode5" (tested in that order, the last one selected wins) sets its own number.
// With no option selected the node's default applies, as "mode0" is the group's fallback.
int32_t ResolveTunnelMode(const ModeOptions& selected, int32_t nodeDefaultMode, bool ikev2Capable);

// The tunnel password, in the ANSI code page: the member's password digest for nodes of accounting group 6
// or when the service asked for digests (conn_md5), otherwise the password as typed.
const std::string& TunnelPassword(const MemberRecord& member, const _vpnlist& node);

// The record handed to the tunnel manager. `routeSetId` is the tag of the chosen "routeslist" row and
// `routeSet` the route set read for it (empty name and gateway 0 when the catalogue has none).
TunnelParams MakeTunnelParams(const _vpnlist& node, int32_t routeSetId, const _routename& routeSet,
                              const MemberRecord& member, int32_t mode);

// Byte counts in binary units: "1024B", "1.00KB", "1.00MB", "5.00GB" (strict comparisons; anything with a
// non-zero upper 32 bits is shown in GB).
std::wstring FormatTraffic(int64_t bytes);
// Elapsed seconds as "HH:MM:SS"; the hour field starts again at 00 after 24 hours.
std::wstring FormatElapsed(int32_t seconds);

// Whether IKEv2 may be offered on a Windows with this version: 7 and 8 (6.1, 6.2) yes, Vista and 8.1
// (6.0, 6.3) and anything older no; later versions yes, except for a 32-bit process on a 64-bit system.
// `runsUnderWow64` is empty when the system has no IsWow64Process. Major 0 means the version is unknown.
bool Ikev2CapableFor(uint32_t major, uint32_t minor, std::optional<bool> runsUnderWow64);
