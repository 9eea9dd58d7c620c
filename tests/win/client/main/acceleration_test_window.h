// A window that holds the acceleration panel the way the main window does: a host skin with the client's
// font table whose "jiasu" element becomes jiasu.xml, a CAccelerationPanel on it, and a CTunnelMgr over
// the dialers the test chooses, with the window as the manager's owner. Owner calls go to the panel,
// "btn_connect" and "btn_stop" clicks to StartAcceleration and StopAcceleration. The skin is read as loose
// files from "acceleration-skin" beside the test program.
//
// The node and route-set lists are filled here with plain rows (tag = jieid, tag = route set id), as the
// node list panel would; the node map behind them is the test's.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "UIlib.h"
#include "acceleration_panel.h"
#include "client/service/catalogue_db.h"
#include "client/service/member_record.h"
#include "fast_heartbeat.h"
#include "online_report.h"
#include "tunnel_mgr.h"

struct AccelerationTestSetup
{
    TunnelDialers dialers;
    INetApi& net;
    CatalogueDb& catalogue;
    MemberRecord member;
    std::map<int32_t, _vpnlist> nodes; // the node map: what findNode answers
    std::wstring programFolder;        // holds omode\certutil.exe for the certificate question
    bool ikev2Capable = true;
    const OnlineReporter* reporter = nullptr; // kicks and the high-speed heartbeat; none: not sent
    int heartbeatTickMs = 1000;               // the heartbeat's second, shortened by tests that wait for it
};

class AccelerationTestWindow : public ZelUI::WindowImplBase, public ITunnelOwner
{
public:
    explicit AccelerationTestWindow(AccelerationTestSetup setup);
    ~AccelerationTestWindow() override;

    // Creates and shows the window and pumps until it has painted.
    bool Open();
    void Close();

    // The lists, as the node list panel would fill them: node rows in map order, route-set rows as given.
    void ListNodes();
    void SelectNodeRow(int row);
    void ListRouteSets(const std::vector<std::pair<std::wstring, int32_t>>& rows, int selectedRow);
    void SelectMode(int option);

    // Presses a button as a user would (mouse down and up at its centre); runs its handler now.
    void Click(const wchar_t* name);
    std::wstring Text(const wchar_t* name);
    bool Visible(const wchar_t* name);
    int Page();
    int ProgressValue();
    std::vector<std::wstring> Balloons() const { return balloons_; }
    // Pumps messages until `done` holds; false when it never did (a hang guard, not a speed check).
    bool PumpUntil(const std::function<bool()>& done, DWORD limitMs = 20000);
    std::wstring Screenshot(const std::wstring& name);

    CAccelerationPanel& Panel() { return *panel_; }
    CTunnelMgr& Tunnels() { return tunnels_; }
    int Kicks() const { return kicks_; }

    // ITunnelOwner, as the main window implements it.
    void OnDialStatus(int32_t code, int32_t value) override;
    void UpdateLinkDisplay(int32_t seconds, int64_t sent, int64_t received) override;
    void KickOtherLogins() override;
    void RunFastHeartbeat(CTunnelMgr& manager) override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"KavoAccelerationTest"; }
    ZelUI::CUIString GetSkinFolder() override { return L"acceleration-skin\\"; }
    ZelUI::CUIString GetSkinFile() override { return L"acceleration_host.xml"; }
    ZelUI::CControlUI* CreateControl(LPCTSTR pstrClass) override;
    void InitWindow() override;
    void OnClick(ZelUI::TNotifyUI& msg) override;

private:
    ZelUI::CListUI* List(const wchar_t* name);

    AccelerationTestSetup setup_;
    std::vector<std::wstring> balloons_; // user-interface thread only
    std::atomic<int> kicks_{0};
    // The panel outlives the manager: notifications of a connection that ends while the manager goes away
    // still find it (and are dropped with the window).
    std::unique_ptr<CAccelerationPanel> panel_;
    CTunnelMgr tunnels_;
};
