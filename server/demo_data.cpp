/*
 * Builds the demo catalogue from a fixed table of node rows, then writes it, two accounts and the
 * default settings into a store. Each row becomes a Node whose id, route order and two numeric
 * fields are derived from the row's position, so the data comes out the same on every run.
 */
#include "demo_data.h"

#include "digest.h"

namespace kavo::server {
namespace {

// One row per node: name, default mode, the modes it offers and its accounting group. The host is a
// loopback address so that the demo's latency probes measure something real.
struct DemoNode
{
    const char* name;
    int modedef;
    // One flag per tunnel mode; the OpenVPN and Shadowsocks flags also decide the node's ports.
    bool pptp, l2tp, ikev2, openvpn, shadowsocks;
    int radiusid;
    int guoqi;
};

const DemoNode kDemoNodes[] = {
    {"华东电信-01", 1, true, true, false, false, false, 0, 1},
    {"华东电信-02", 2, true, true, true, false, false, 1, 1},
    {"华南联通-01", 3, false, false, false, true, false, 0, 1},
    {"华南联通-02", 4, false, false, true, false, false, 1, 1},
    {"华北移动-01", 5, false, false, false, false, true, 0, 1},
    {"华北移动-02", 1, true, false, false, true, true, 2, 1},
    {"香港-高速01", 5, false, false, false, false, true, 1, 2},
    {"香港-高速02", 3, true, true, true, true, true, 2, 2},
    {"台湾-01", 2, false, true, false, false, false, 1, 3},
    {"日本东京-01", 4, false, false, true, true, false, 2, 4},
    {"美国洛杉矶-01", 3, false, false, false, true, true, 0, 5},
    {"美国洛杉矶-02", 5, true, true, true, true, true, 2, 5},
};

Node MakeNode(const DemoNode& demo, int index)
{
    Node node;
    // Ids run from 101 for the first row to 112 for the twelfth.
    node.jieid = 101 + index;
    node.jiename = demo.name;
    node.jieip = "127.0.0.1";
    node.jiedomain = "127.0.0.1";
    node.intro = std::string(demo.name) + " 演示节点";
    // Odd rows list route set 2 first, and even rows list set 1 first.
    node.routes = index % 2 ? "2,1,3" : "1,2,3";
    node.modedef = demo.modedef;
    node.type = demo.modedef;
    node.radiusid = demo.radiusid;
    // A mode the node does not offer gets port 0.
    node.tcpport = demo.openvpn ? 1194 : 0;
    node.udpport = demo.openvpn ? 1194 : 0;
    node.socketport = demo.shadowsocks ? 8388 : 0;
    node.canpptp = demo.pptp;
    node.canltp = demo.l2tp;
    node.ikev = demo.ikev2;
    // Worked values: row 0 gives zzyanshi 20 and fuzai 0; row 4 gives 48 and 92 % 90 = 2; row 11
    // gives 97 and 253 % 90 = 73.
    node.zzyanshi = 20 + index * 7;
    node.guoqi = demo.guoqi;
    node.fuzai = (index * 23) % 90;
    return node;
}

} // namespace

Catalogue DemoCatalogue()
{
    Catalogue catalogue;
    catalogue.regions = {"全部", "华东", "华南", "华北", "香港", "台湾", "日本", "美国"};
    int index = 0;
    for (const DemoNode& demo : kDemoNodes) catalogue.nodes.push_back(MakeNode(demo, index++));
    // Each route set is an id, a name and a 0/1 field. Each range below names its set by that id,
    // and the "domain" row carries the word "domain" where the others carry a mask.
    catalogue.routeSets = {{1, "智能模式", 0}, {2, "网页加速(PAC)", 0}, {3, "全局模式", 1}};
    catalogue.routeRanges = {
        {"8.8.8.0", "255.255.255.0", 1},   {"104.16.0.0", "255.240.0.0", 1}, {"www.example.com", "domain", 1},
        {"142.250.0.0", "255.255.0.0", 2}, {"10.0.0.0", "255.0.0.0", 3},     {"192.168.0.0", "255.255.0.0", 3},
    };
    return catalogue;
}

void SeedDemoData(Store& store)
{
    store.ReplaceCatalogue(DemoCatalogue());
    Account demo;
    demo.name = kDemoUser;
    demo.passwordMd5 = Md5Hex(kDemoPassword);
    demo.groupName = "VIP会员";
    demo.groupId = 2;
    demo.endTime = "2099-12-31 23:59:59";
    demo.radiusids = "0,1,2";
    demo.usecount = 1;
    demo.mobile = "13800138000";
    store.SaveAccount(demo);
    // The expired account starts as a copy of the usable one, so it keeps the same password digest
    // and use count and differs only in the fields changed below.
    Account expired = demo;
    expired.name = kDemoExpiredUser;
    expired.groupName = "普通会员";
    expired.groupId = 1;
    expired.endTime = "2020-01-01 00:00:00";
    expired.radiusids = "0";
    expired.mobile.clear();
    store.SaveAccount(expired);
    store.SaveSettings(ServiceSettings());
}

} // namespace kavo::server
