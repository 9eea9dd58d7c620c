// What the service keeps: accounts and their logins, the node catalogue with regions and route sets,
// online sessions and the service settings. Texts are UTF-8 throughout; the client's own code page only
// appears at the edge, when a request is read (form_fields.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kavo::server {

struct Account
{
    std::int64_t id = 0;
    std::string name;
    std::string passwordMd5; // 32 lower-case hex digits of MD5 over the password, as the client sends it
    std::string accessKey;   // the key issued by the latest login
    std::string groupName;
    std::int64_t groupId = 0;
    std::string endTime; // "YYYY-MM-DD HH:MM:SS", local time
    std::string radiusids;
    std::int64_t usecount = 1;
    std::string mobile;
    std::int64_t connMd5 = 0;
};

struct Node
{
    std::int64_t jieid = 0;
    std::string jiename;
    std::string jieip;
    std::string jiedomain;
    std::string intro;
    std::string routes;
    std::int64_t modedef = 0;
    std::int64_t type = 0;
    std::int64_t radiusid = 0;
    std::int64_t tcpport = 0;
    std::int64_t udpport = 0;
    std::int64_t socketport = 0;
    std::int64_t canpptp = 0;
    std::int64_t canltp = 0;
    std::int64_t ikev = 0;
    std::int64_t zzyanshi = 0;
    std::int64_t guoqi = 0;
    std::int64_t fuzai = 0; // load in percent
};

struct RouteSet
{
    std::int64_t id = 0;
    std::string name;
    std::int64_t gateway = 0; // 1: the tunnel carries all traffic
};

struct RouteRange
{
    std::string routeip;
    std::string mask; // a dotted mask, or "domain" when routeip is a host name
    std::int64_t quid = 0;
};

struct Catalogue
{
    std::vector<std::string> regions;
    std::vector<Node> nodes;
    std::vector<RouteSet> routeSets;
    std::vector<RouteRange> routeRanges;
};

struct Session
{
    std::int64_t id = 0;
    std::int64_t accountId = 0;
    std::string accountName;
    std::string accessKey;
    std::string jdip;
    std::string started;
    std::string lastSeen;
};

// Service information and update settings, kept as named values.
struct ServiceSettings
{
    std::string softver = "4.6";
    std::string otherver = "1.0";
    std::string dbver = "1.0";
    std::string domain; // empty: the host the request was sent to
    std::string msg = "欢迎使用Kavo加速器！";
    std::string softPackage;           // file name in the package folder for a program update
    std::string otherPackage;          // the same for a data update
    std::int64_t packageRedirects = 0; // ZIPURL goes through this many 302s
    std::int64_t packageNoLength = 0;  // 1: packages are sent without Content-Length
};

} // namespace kavo::server
