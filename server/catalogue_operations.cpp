// "vpnlist", "routelist" and "pc_Get_FuZai": the catalogue and the nodes' loads.
#include "api_operations.h"
#include "catalogue_json.h"

namespace kavo::server {
namespace {

// The region that stands for every node.
constexpr const char* kAllRegions = "全部";

} // namespace

Json::Value VpnList(ApiContext& context, const FormFields&)
{
    const Catalogue catalogue = context.store.LoadCatalogue();
    Json::Value answer(Json::objectValue);
    Json::Value& nodes = answer["vpnlist"] = Json::Value(Json::arrayValue);
    for (const Node& node : catalogue.nodes) nodes.append(NodeToJson(node));
    Json::Value& regions = answer["diqulist"] = Json::Value(Json::arrayValue);
    for (const std::string& region : catalogue.regions) {
        Json::Value object(Json::objectValue);
        object["name"] = region;
        regions.append(std::move(object));
    }
    return answer;
}

Json::Value RouteList(ApiContext& context, const FormFields&)
{
    const Catalogue catalogue = context.store.LoadCatalogue();
    Json::Value answer(Json::objectValue);
    Json::Value& sets = answer["outlist"] = Json::Value(Json::arrayValue);
    for (const RouteSet& set : catalogue.routeSets) {
        Json::Value object(Json::objectValue);
        object["id"] = static_cast<Json::Int64>(set.id);
        object["name"] = set.name;
        object["gateway"] = static_cast<Json::Int64>(set.gateway);
        sets.append(std::move(object));
    }
    Json::Value& ranges = answer["routelist"] = Json::Value(Json::arrayValue);
    for (const RouteRange& range : catalogue.routeRanges) {
        Json::Value object(Json::objectValue);
        object["routeip"] = range.routeip;
        object["mask"] = range.mask;
        object["quid"] = static_cast<Json::Int64>(range.quid);
        ranges.append(std::move(object));
    }
    return answer;
}

Json::Value GetLoads(ApiContext& context, const FormFields& fields)
{
    // The client lists a region's nodes as those whose name contains the region's name, so the load
    // filter matches the same way.
    std::string region = ClientTextToUtf8(fields.GetOr("like"));
    if (region == kAllRegions) region.clear();
    Json::Value answer(Json::objectValue);
    Json::Value& list = answer["list"] = Json::Value(Json::arrayValue);
    for (const Node& node : context.store.NodesMatching(region)) {
        Json::Value object(Json::objectValue);
        object["jieid"] = static_cast<Json::Int64>(node.jieid);
        object["fuzai"] = static_cast<Json::Int64>(node.fuzai);
        list.append(std::move(object));
    }
    return answer;
}

} // namespace kavo::server
