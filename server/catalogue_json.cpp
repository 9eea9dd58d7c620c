/*
 * Converts the catalogue to and from the JSON used for export and import. Node fields are
 * described once, in two tables that pair each JSON name with a Node member, so writing and
 * reading always use the same names. Reading fills a separate Catalogue and hands it over only
 * when every section has been read. A failed import therefore leaves the caller's catalogue
 * unchanged, and error describes the first problem found. Regions are plain strings, while route
 * sets and routes are read field by field with the same missing-keeps-default rule.
 */
#include "catalogue_json.h"

#include <utility>

namespace kavo::server {
namespace {

struct IntField
{
    const char* name;
    std::int64_t Node::*member;
};

// NodeToJson and ReadNodeJson both walk these tables, so an entry added here is written and read
// alike. "fuzai" is not listed: CatalogueToJson adds it and ReadNodeJson reads it separately, so
// NodeToJson alone leaves it out.
const IntField kNodeIntFields[] = {
    {"jieid", &Node::jieid},
    {"modedef", &Node::modedef},
    {"type", &Node::type},
    {"radiusid", &Node::radiusid},
    {"tcpport", &Node::tcpport},
    {"udpport", &Node::udpport},
    {"socketport", &Node::socketport},
    {"canpptp", &Node::canpptp},
    {"canltp", &Node::canltp},
    {"ikev", &Node::ikev},
    {"zzyanshi", &Node::zzyanshi},
    {"guoqi", &Node::guoqi},
};

struct TextField
{
    const char* name;
    std::string Node::*member;
};

const TextField kNodeTextFields[] = {
    {"jiename", &Node::jiename}, {"jieip", &Node::jieip},   {"jiedomain", &Node::jiedomain},
    {"intro", &Node::intro},     {"routes", &Node::routes},
};

// Reads one member of an object; a missing member keeps the default, a member of the wrong type fails.
bool ReadInt(const Json::Value& object, const char* name, std::int64_t& out, std::string& error)
{
    // On a const object, operator[] yields a null value for a missing member, so both an absent
    // member and an explicit JSON null keep out's current value.
    const Json::Value& value = object[name];
    if (value.isNull()) return true;
    if (!value.isIntegral()) {
        error = std::string("\"") + name + "\" must be an integer";
        return false;
    }
    out = value.asInt64();
    return true;
}

bool ReadText(const Json::Value& object, const char* name, std::string& out, std::string& error)
{
    const Json::Value& value = object[name];
    if (value.isNull()) return true;
    if (!value.isString()) {
        error = std::string("\"") + name + "\" must be a string";
        return false;
    }
    out = value.asString();
    return true;
}

// Stops at the first bad field. Members read before it stay set in node, but the caller drops the
// node on failure.
bool ReadNodeJson(const Json::Value& object, Node& node, std::string& error)
{
    if (!object.isObject()) {
        error = "a node must be an object";
        return false;
    }
    for (const IntField& field : kNodeIntFields)
        if (!ReadInt(object, field.name, node.*field.member, error)) return false;
    for (const TextField& field : kNodeTextFields)
        if (!ReadText(object, field.name, node.*field.member, error)) return false;
    return ReadInt(object, "fuzai", node.fuzai, error);
}

// A missing member yields the static empty array, so the caller's loops run zero times. The array
// is static so the returned reference outlives the call. A member of the wrong type sets error but
// is still returned, and the caller checks error only after all four lookups, so the message names
// the last of them that is not an array.
const Json::Value& ArrayMember(const Json::Value& json, const char* name, std::string& error)
{
    static const Json::Value empty(Json::arrayValue);
    const Json::Value& value = json[name];
    if (value.isNull()) return empty;
    if (!value.isArray()) error = std::string("\"") + name + "\" must be an array";
    return value;
}

} // namespace

// Integers are cast to Json::Int64 so jsoncpp writes them as integers, and text members are copied
// as they are.
Json::Value NodeToJson(const Node& node)
{
    Json::Value object(Json::objectValue);
    for (const IntField& field : kNodeIntFields) object[field.name] = static_cast<Json::Int64>(node.*field.member);
    for (const TextField& field : kNodeTextFields) object[field.name] = node.*field.member;
    return object;
}

Json::Value RegionToJson(const std::string& region)
{
    Json::Value object(Json::objectValue);
    object["name"] = region;
    return object;
}

Json::Value RouteSetToJson(const RouteSet& set)
{
    Json::Value object(Json::objectValue);
    object["id"] = static_cast<Json::Int64>(set.id);
    object["name"] = set.name;
    object["gateway"] = static_cast<Json::Int64>(set.gateway);
    return object;
}

Json::Value RouteRangeToJson(const RouteRange& range)
{
    Json::Value object(Json::objectValue);
    object["routeip"] = range.routeip;
    object["mask"] = range.mask;
    object["quid"] = static_cast<Json::Int64>(range.quid);
    return object;
}

// All four arrays are created even when empty, so an export always has every key that
// CatalogueFromJson looks for. "fuzai" is added to each node here because NodeToJson leaves it
// out.
Json::Value CatalogueToJson(const Catalogue& catalogue)
{
    Json::Value json(Json::objectValue);
    json["regions"] = Json::Value(Json::arrayValue);
    for (const std::string& region : catalogue.regions) json["regions"].append(region);
    json["nodes"] = Json::Value(Json::arrayValue);
    for (const Node& node : catalogue.nodes) {
        Json::Value object = NodeToJson(node);
        object["fuzai"] = static_cast<Json::Int64>(node.fuzai);
        json["nodes"].append(std::move(object));
    }
    json["routesets"] = Json::Value(Json::arrayValue);
    for (const RouteSet& set : catalogue.routeSets) json["routesets"].append(RouteSetToJson(set));
    json["routes"] = Json::Value(Json::arrayValue);
    for (const RouteRange& range : catalogue.routeRanges) json["routes"].append(RouteRangeToJson(range));
    return json;
}

bool CatalogueFromJson(const Json::Value& json, Catalogue& catalogue, std::string& error)
{
    if (!json.isObject()) {
        error = "the catalogue must be a JSON object";
        return false;
    }
    // Filled separately and moved into catalogue only at the end.
    Catalogue read;
    const Json::Value& regions = ArrayMember(json, "regions", error);
    const Json::Value& nodes = ArrayMember(json, "nodes", error);
    const Json::Value& sets = ArrayMember(json, "routesets", error);
    const Json::Value& routes = ArrayMember(json, "routes", error);
    if (!error.empty()) return false;
    for (const Json::Value& region : regions) {
        if (!region.isString()) {
            error = "a region must be a string";
            return false;
        }
        read.regions.push_back(region.asString());
    }
    for (const Json::Value& object : nodes) {
        Node node;
        if (!ReadNodeJson(object, node, error)) return false;
        read.nodes.push_back(std::move(node));
    }
    for (const Json::Value& object : sets) {
        RouteSet set;
        // Short-circuit order matters here. A value that is not an object fails before any read
        // and gets the generic message. A bad field keeps the message ReadInt or ReadText set; for
        // example, {"id":"7"} gives "\"id\" must be an integer".
        if (!object.isObject() || !ReadInt(object, "id", set.id, error) || !ReadText(object, "name", set.name, error) ||
            !ReadInt(object, "gateway", set.gateway, error)) {
            if (error.empty()) error = "a route set must be an object";
            return false;
        }
        read.routeSets.push_back(std::move(set));
    }
    for (const Json::Value& object : routes) {
        RouteRange range;
        if (!object.isObject() || !ReadText(object, "routeip", range.routeip, error) ||
            !ReadText(object, "mask", range.mask, error) || !ReadInt(object, "quid", range.quid, error)) {
            if (error.empty()) error = "a route must be an object";
            return false;
        }
        read.routeRanges.push_back(std::move(range));
    }
    // Reached only after every region, node, route set and route has been read without error.
    catalogue = std::move(read);
    return true;
}

} // namespace kavo::server
