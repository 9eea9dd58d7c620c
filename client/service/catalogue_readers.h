// The catalogue lists in the service's answers ("&t=vpnlist", "&t=routelist") turned into records: texts
// converted from UTF-8 to the ANSI code page, numbers as integers, elements in array order. A member of
// the wrong type reads as its default; an element that is not an object reads as an all-default record.
#pragma once

#include "catalogue_records.h"

#include <json/value.h>

#include <vector>

std::vector<_vpnlist> ReadNodeList(const Json::Value& answer);     // "vpnlist"
std::vector<_diqulist> ReadRegionList(const Json::Value& answer);  // "diqulist"
std::vector<_routename> ReadRouteNames(const Json::Value& answer); // "outlist"
// "routelist"; a range whose routeip is empty is left out, one with an empty mask is kept.
std::vector<_routelist> ReadRouteRanges(const Json::Value& answer);
