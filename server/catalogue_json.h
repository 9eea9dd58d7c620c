// The catalogue as JSON: the node objects of the "vpnlist" answer, and the file the admin command line
// imports and exports ({"regions": [...], "nodes": [...], "routesets": [...], "routes": [...]}, the node
// objects carrying their load "fuzai" in addition).
#pragma once

#include "records.h"

#include <json/json.h>

#include <string>

namespace kavo::server {

Json::Value NodeToJson(const Node& node); // exactly the members the client reads
Json::Value CatalogueToJson(const Catalogue& catalogue);

// Fills catalogue from a catalogue file's JSON; on failure returns false and says why in error.
bool CatalogueFromJson(const Json::Value& json, Catalogue& catalogue, std::string& error);

} // namespace kavo::server
