// "vpnlist", "routelist" and "pc_Get_FuZai": the catalogue and the nodes' loads.
#include "api_operations.h"
#include "catalogue_json.h"

namespace kavo::server {
namespace {

// The region that stands for every node.
constexpr const char* kAllRegions = "全部";

// The region a load request asks for; empty for every node.
std::string LoadsRegion(const FormFields& fields)
{
    // The client lists a region's nodes as those whose name contains the region's name, so the load
    // filter matches the same way.
    std::string region = ClientTextToUtf8(fields.GetOr("like"));
    if (region == kAllRegions) region.clear();
    return region;
}

} // namespace

std::optional<std::string> CatalogueAnswerKey(std::string_view operation, const FormFields& fields)
{
    if (operation == "vpnlist" || operation == "routelist") return std::string(operation);
    if (operation == "pc_Get_FuZai") return "pc_Get_FuZai\n" + LoadsRegion(fields);
    return std::nullopt;
}

Json::Value VpnList(ApiContext& context, const FormFields&)
{
    const Catalogue catalogue = context.store.LoadCatalogue();
    Json::Value answer(Json::objectValue);
    Json::Value& nodes = answer["vpnlist"] = Json::Value(Json::arrayValue);
    for (const Node& node : catalogue.nodes) nodes.append(NodeToJson(node));
    Json::Value& regions = answer["diqulist"] = Json::Value(Json::arrayValue);
    for (const std::string& region : catalogue.regions) regions.append(RegionToJson(region));
    return answer;
}

Json::Value RouteList(ApiContext& context, const FormFields&)
{
    const Catalogue catalogue = context.store.LoadCatalogue();
    Json::Value answer(Json::objectValue);
    Json::Value& sets = answer["outlist"] = Json::Value(Json::arrayValue);
    for (const RouteSet& set : catalogue.routeSets) sets.append(RouteSetToJson(set));
    Json::Value& ranges = answer["routelist"] = Json::Value(Json::arrayValue);
    for (const RouteRange& range : catalogue.routeRanges) ranges.append(RouteRangeToJson(range));
    return answer;
}

Json::Value GetLoads(ApiContext& context, const FormFields& fields)
{
    const std::string region = LoadsRegion(fields);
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
