// CNodeListPanel: the region, node and route-set lists of the acceleration panel, the tunnel-mode options
// that follow the selected node, and the probing of the listed nodes (one load request and ten latency
// workers per pass). The main window owns one, forwards the notifications named below to it and hands it
// the latency message WM_PING_RESULT that the workers send to the window.
//
// The node map (jieid -> node) is the panel's; the acceleration controller reads a node through FindNode.
// Worker threads of a pass never touch the panel after it is gone: a new pass or the panel's end moves the
// probe generation on and the workers' shared state outlives the panel.
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "UIlib.h"
#include "client/service/catalogue_records.h"

class CatalogueDb;

constexpr UINT WM_PING_RESULT = 60001; // wParam: row index in "serverlist", lParam: milliseconds

class CNodeListPanel
{
public:
    // `window` receives WM_PING_RESULT; `baseAddress` gives the API base address the login settled on.
    CNodeListPanel(ZelUI::CPaintManagerUI& paintManager, HWND window, CatalogueDb& catalogue,
                   std::function<std::string()> baseAddress, bool ikev2Capable);
    ~CNodeListPanel();
    CNodeListPanel(const CNodeListPanel&) = delete;
    CNodeListPanel& operator=(const CNodeListPanel&) = delete;

    void LoadRegions();                                    // once after login
    void LoadNodeList();                                   // for the current region
    void OnRegionSelected(const std::wstring& regionName); // "selectchanged" of a "diqubtn" item
    void OnNodeSelected();                                 // "itemselect" of "serverlist"
    void UpdateModeOptions(const _vpnlist& node);
    void FillRouteSets(const _vpnlist& node);
    void StartProbing();                                // also "btn_ceshu"
    void OnPingResult(WPARAM row, LPARAM milliseconds); // WM_PING_RESULT, on the UI thread

    // A copy of the listed node with this jieid (with its fetched load); false when it is not listed.
    bool FindNode(int32_t jieid, _vpnlist& node) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};
