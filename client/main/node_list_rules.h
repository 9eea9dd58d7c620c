// The deciding part of the node list: which nodes a region lists, which tunnel modes a node offers, which
// of its route sets is selected first, how the service's load answer is read, and the texts the rows show.
// The list window applies these to its controls; they are kept apart so that they are tested natively.
#pragma once

#include "catalogue_records.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The region that lists every node; its name also asks the service for the loads of all nodes.
inline constexpr wchar_t kAllRegionsName[] = L"全部";
bool IsAllRegions(const std::wstring& region);

// The nodes a region lists, in catalogue order: all of them for "全部", otherwise those whose name contains
// the region's name as plain text, as the service picks the loads it sends for the region. (Matching the
// narrow names with SQL LIKE would miss double-byte names whose bytes run on into the next character, and
// would read "%" and "_" in a region's name as wildcards.)
std::vector<_vpnlist> NodesOfRegion(std::vector<_vpnlist> nodes, const std::wstring& region);

// ---- tunnel-mode options "mode0" to "mode5" ----

inline constexpr int kModeOptionCount = 6;

struct ModeOptions
{
    std::array<bool, kModeOptionCount> enabled{};
    int selected = -1; // the option to show selected afterwards; -1 when none is
};

// "mode0" is always offered; the others as the node's flags allow ("mode4" also needs an IKEv2-capable
// system). An option that was selected and is no longer offered gives way to "mode0".
ModeOptions DecideModeOptions(const _vpnlist& node, bool ikev2Capable, int selectedBefore);

// ---- route sets of the selected node ----

// The row that stands in for a node none of whose route sets is known; connecting refuses it (tag 0).
inline constexpr wchar_t kRouteUnavailableText[] = L"该线路暂时无法使用";
inline constexpr int kRouteRowHeight = 23;

// The first entry of a node's routes text ("3,1,2" gives 3), read as atoi reads it; 0 when there is none.
int DefaultRouteSetId(const std::string& routesText);

struct RouteRow
{
    std::wstring text;
    int tag = 0; // the route set's id
};

struct RouteRows
{
    std::vector<RouteRow> rows;
    int selected = -1; // the row of the default route set; -1 when none of them is the default
};

// The rows of "routeslist" for the route sets found for a node (in table order), or the placeholder row,
// selected, when none was found.
RouteRows BuildRouteRows(const std::vector<_routename>& sets, const std::string& routesText);

// ---- loads ----

struct NodeLoad
{
    int32_t jieid = 0;
    int32_t fuzai = 0;
};

std::string LoadRequestAddress(const std::string& baseAddress);
// "like=" and the region name in the ANSI code page, unencoded, as the service reads it.
std::string LoadRequestBody(const std::wstring& region);
// The loads in a "pc_Get_FuZai" answer, in answer order. False when the answer is not JSON, so that no load
// changes; an answer whose "list" is missing or not an array holds no loads.
bool ReadLoadAnswer(const std::string& body, std::vector<NodeLoad>& loads);

// ---- row texts ----

// Latencies above this many milliseconds read as a time-out.
inline constexpr int kLatencyShownUpToMs = 500;
inline constexpr wchar_t kTimeoutText[] = L"超时";
std::wstring LatencyText(int64_t milliseconds);
std::wstring LoadText(int32_t load);
// The attribute list that draws a node's flag picture at the left of its name label.
std::wstring FlagImageAttributes(int guoqi);
