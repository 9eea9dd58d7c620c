/*
 * Implements the list window's decisions as free functions with no shared state: region filtering,
 * mode options, route rows, the load request and answer, and row texts. The wide texts come from
 * the catalogue's narrow fields through AnsiToWide.
 */
#include "node_list_rules.h"

#include "service_answer.h"
#include "text_convert.h"

#include <algorithm>
#include <cstdlib>

bool IsAllRegions(const std::wstring& region) { return region == kAllRegionsName; }

// Takes the nodes by value and erases those whose converted name lacks the region text, keeping
// catalogue order.
std::vector<_vpnlist> NodesOfRegion(std::vector<_vpnlist> nodes, const std::wstring& region)
{
    if (IsAllRegions(region)) return nodes;
    const auto outside = [&region](const _vpnlist& node) {
        return AnsiToWide(node.jiename).find(region) == std::wstring::npos;
    };
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(), outside), nodes.end());
    return nodes;
}

ModeOptions DecideModeOptions(const _vpnlist& node, bool ikev2Capable, int selectedBefore)
{
    ModeOptions options;
    options.enabled = {true,
                       node.canpptp != 0,
                       node.canltp != 0,
                       node.tcpport != 0,
                       node.ikev == 1 && ikev2Capable,
                       node.socketport != 0};
    // Only an in-range selection is tested. Example: a previous selection of 3 on a node with
    // tcpport 0 becomes 0, while -1 stays -1.
    const bool lostSelection =
        selectedBefore >= 0 && selectedBefore < kModeOptionCount && !options.enabled[selectedBefore];
    options.selected = lostSelection ? 0 : selectedBefore;
    return options;
}

int DefaultRouteSetId(const std::string& routesText)
{
    // With no comma, find returns npos and the whole text is read; "" reads as 0.
    return std::atoi(routesText.substr(0, routesText.find(',')).c_str());
}

RouteRows BuildRouteRows(const std::vector<_routename>& sets, const std::string& routesText)
{
    RouteRows result;
    if (sets.empty()) {
        result.rows.push_back({kRouteUnavailableText, 0});
        result.selected = 0;
        return result;
    }
    const int defaultId = DefaultRouteSetId(routesText);
    for (const _routename& set : sets) {
        // When ids repeat, only the first row with the default id is selected.
        if (set.id == defaultId && result.selected < 0) result.selected = static_cast<int>(result.rows.size());
        result.rows.push_back({AnsiToWide(set.name), set.id});
    }
    return result;
}

std::string LoadRequestAddress(const std::string& baseAddress) { return baseAddress + "&t=pc_Get_FuZai"; }

std::string LoadRequestBody(const std::wstring& region) { return "like=" + WideToAnsi(region); }

bool ReadLoadAnswer(const std::string& body, std::vector<NodeLoad>& loads)
{
    Json::Value root;
    if (!ParseServiceAnswer(body, root)) return false;
    // Cleared only after the answer parsed, so a failed parse leaves the caller's loads as they
    // were.
    loads.clear();
    for (const Json::Value& element : ReadArray(root, "list")) {
        // Something other than an object names no node; reading it as id 0 could change a real node 0.
        if (!element.isObject()) continue;
        loads.push_back({ReadInt(element, "jieid"), ReadInt(element, "fuzai")});
    }
    return true;
}

std::wstring LatencyText(int64_t milliseconds)
{
    // A negative figure is no measurement at all, so it reads like an unanswered probe.
    if (milliseconds < 0 || milliseconds > kLatencyShownUpToMs) return kTimeoutText;
    return std::to_wstring(milliseconds) + L"ms";
}

std::wstring LoadText(int32_t load) { return std::to_wstring(load) + L"%"; }

std::wstring FlagImageAttributes(int guoqi)
{
    return L"bkimage=\"file='main/guoqi_" + std::to_wstring(guoqi) + L".png' dest='10,11,26,23'\"";
}
