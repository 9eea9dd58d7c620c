/*
 * Turns the arrays of a parsed service answer into catalogue records. Each reader gets its array
 * through ReadArray, which yields an empty array when the member is missing or is not an array. It
 * then maps every element in order with the lenient member readers, so a missing or mistyped
 * member leaves the record's default. Texts go through ReadAnsi, numbers through ReadInt.
 */
#include "catalogue_readers.h"

#include "service_answer.h"

namespace {

// Fills every field the answer carries; runtime1, runtime2 and fuzai are never read here and keep
// 0.
_vpnlist ReadNode(const Json::Value& item)
{
    _vpnlist node;
    node.ikev = ReadInt(item, "ikev");
    node.jieid = ReadInt(item, "jieid");
    node.jiedomain = ReadAnsi(item, "jiedomain");
    node.jieip = ReadAnsi(item, "jieip");
    node.jiename = ReadAnsi(item, "jiename");
    node.intro = ReadAnsi(item, "intro");
    node.routes = ReadAnsi(item, "routes");
    node.modedef = ReadInt(item, "modedef");
    node.type = ReadInt(item, "type");
    node.radiusid = ReadInt(item, "radiusid");
    node.tcpport = ReadInt(item, "tcpport");
    node.udpport = ReadInt(item, "udpport");
    node.socketport = ReadInt(item, "socketport");
    node.canpptp = ReadInt(item, "canpptp");
    node.canltp = ReadInt(item, "canltp");
    node.zzyanshi = ReadInt(item, "zzyanshi");
    node.guoqi = ReadInt(item, "guoqi");
    return node;
}

} // namespace

std::vector<_vpnlist> ReadNodeList(const Json::Value& answer)
{
    const Json::Value& items = ReadArray(answer, "vpnlist");
    std::vector<_vpnlist> nodes;
    nodes.reserve(items.size());
    for (const Json::Value& item : items) nodes.push_back(ReadNode(item));
    return nodes;
}

std::vector<_diqulist> ReadRegionList(const Json::Value& answer)
{
    const Json::Value& items = ReadArray(answer, "diqulist");
    std::vector<_diqulist> regions;
    regions.reserve(items.size());
    for (const Json::Value& item : items) regions.push_back({ReadAnsi(item, "name")});
    return regions;
}

std::vector<_routename> ReadRouteNames(const Json::Value& answer)
{
    const Json::Value& items = ReadArray(answer, "outlist");
    std::vector<_routename> sets;
    sets.reserve(items.size());
    for (const Json::Value& item : items) {
        _routename set;
        // A set without an "id" member reads id 0, and one without "gateway" reads gateway 0.
        set.id = ReadInt(item, "id");
        set.gateway = ReadInt(item, "gateway");
        set.name = ReadAnsi(item, "name");
        sets.push_back(set);
    }
    return sets;
}

std::vector<_routelist> ReadRouteRanges(const Json::Value& answer)
{
    const Json::Value& items = ReadArray(answer, "routelist");
    std::vector<_routelist> ranges;
    ranges.reserve(items.size());
    for (const Json::Value& item : items) {
        _routelist range;
        range.routeip = ReadAnsi(item, "routeip");
        // A range without an address is dropped before its other members are read, so the vector
        // may keep spare capacity from the reserve above.
        if (range.routeip.empty()) continue;
        range.mask = ReadAnsi(item, "mask");
        range.quid = ReadInt(item, "quid");
        ranges.push_back(range);
    }
    return ranges;
}
