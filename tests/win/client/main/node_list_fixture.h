// What the node list tests under Wine share: a scratch data folder with a real encrypted catalogue, the
// running reference service (its address in KAVO_SERVICE_BASE, started by with_service.sh), the catalogue
// filled from the service's own answers with the nodes' hosts pointed at loopback stand-ins, and the test
// window with its panel.
#pragma once

#include "catalogue_db.h"
#include "node_list_test_window.h"

#include <json/value.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class NodeListFixture
{
public:
    NodeListFixture();
    ~NodeListFixture();

    // "http://127.0.0.1:PORT/client.php?p=apipc"; empty when no service was started for the test.
    const std::string& Base() const { return base_; }
    CatalogueDb& Catalogue() { return *catalogue_; }

    // One service operation; a null value when the answer is not JSON.
    Json::Value Ask(const std::string& operation, const std::string& body = "");
    // Replaces the service's fault rules (empty: none).
    void SetServiceFaults(const std::string& rules);

    // Copies the service's regions, route sets and nodes into the catalogue; each node's host is chosen by
    // hostFor(node). Returns the nodes as stored.
    std::vector<_vpnlist> FillFromService(const std::function<std::string(const _vpnlist&)>& hostFor);
    // The service's current loads of all nodes.
    std::map<int, int> ServiceLoads();

    // Opens the window (regions and the first region's nodes are loaded at once).
    NodeListTestWindow& OpenWindow();
    NodeListTestWindow& Window() { return *window_; }

    // Pumps messages until the condition holds or the time is up; returns the condition's last value.
    static bool PumpUntil(const std::function<bool()>& condition, int milliseconds);

private:
    std::wstring folder_;
    std::string base_;
    std::unique_ptr<CatalogueDb> catalogue_;
    std::unique_ptr<NodeListTestWindow> window_;
};
