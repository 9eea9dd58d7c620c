// The in-memory records of the local catalogue: nodes, regions, route sets, the address ranges of a route
// set and the service information. They are filled from the service's answers and the catalogue file and
// read by the main window, the acceleration controller and the route manager. Texts are narrow strings in
// the ANSI code page, as the catalogue file and the request bodies hold them.
#pragma once

#include <string>

// One acceleration node.
struct _vpnlist
{
    int jieid = 0;         // node identifier used by the service
    std::string jiename;   // display name
    std::string jieip;     // node address as text
    std::string jiedomain; // host the dialers connect to
    std::string intro;     // description text
    int modedef = 0;       // default tunnel mode (1 to 5), used when "mode0" is chosen
    int type = 0;
    int radiusid = 0; // accounting group, compared with the member's "radiusids"
    int tcpport = 0;  // non-zero: the OpenVPN mode is offered
    int udpport = 0;
    int socketport = 0; // non-zero: the high-speed mode is offered
    int canpptp = 0;
    int canltp = 0;
    int ikev = 0;
    int zzyanshi = 0;
    int guoqi = 0;      // number of the node's flag picture
    std::string routes; // comma-separated route set ids; the first is the node's default
    // Three figures kept at run time by the node list and the probes, never stored; the last is the load
    // percentage (0 until fetched). The first two are named by the node list's own code.
    int runtime1 = 0;
    int runtime2 = 0;
    int fuzai = 0;
};

// One region.
struct _diqulist
{
    std::string name;
};

// One route set.
struct _routename
{
    std::string name;
    int gateway = 0; // 1: all traffic through the tunnel, the listed ranges bypass it
    int id = 0;
};

// One address range of a route set. The mask may read "domain": routeip is then a host name.
struct _routelist
{
    std::string routeip;
    std::string mask;
    int quid = 0; // id of its route set
};

// The service information.
struct SoftConfig
{
    std::string domain;  // host of the web site used in links
    double dbver = 0;    // catalogue version
    int id = 0;          // 1 when the row was loaded, 0 when none is stored
    std::string apiurl;  // base address of the API
    double otherver = 0; // version of the additional files
    std::string softver; // newest program version; kept in memory only, never stored
};
