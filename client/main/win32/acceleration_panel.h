// CAccelerationPanel: the acceleration controller. It checks the chosen node, route set and mode against
// the member record and the node's load, fills TunnelParams, starts the tunnel manager and shows the
// connection's life on the status page of "jiasuswitch". The tunnel manager's notifications arrive on its
// threads; the panel hands them to the user-interface thread and applies them there in arrival order.
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "UIlib.h"
#include "client/service/catalogue_records.h"
#include "client/service/member_record.h"

class CTunnelMgr;
class CatalogueDb;
class OrderedWorkQueue;
struct StatusPageChange;

class CAccelerationPanel
{
public:
    struct Context
    {
        ZelUI::CPaintManagerUI& paintManager;
        HWND window; // the main window (owner of message boxes)
        CTunnelMgr& tunnels;
        const MemberRecord& member; // the main window's copy
        CatalogueDb& catalogue;
        std::function<bool(int32_t jieid, _vpnlist& node)> findNode; // CNodeListPanel::FindNode
        std::function<void(const std::wstring& text)> showBalloon;   // the tray icon's balloon
        bool ikev2Capable;
        // The program folder with its trailing backslash; "omode" below it holds the certificate tool. Empty:
        // the folder of the running program.
        std::wstring programFolder;
    };
    explicit CAccelerationPanel(Context context);
    ~CAccelerationPanel();
    CAccelerationPanel(const CAccelerationPanel&) = delete;
    CAccelerationPanel& operator=(const CAccelerationPanel&) = delete;

    void StartAcceleration(); // "btn_connect"
    void StopAcceleration();  // "btn_stop"
    // Called by the main window's ITunnelOwner entry points, on the tunnel manager's threads. The manager
    // may still report while it is destroyed, so the panel must outlive it; what arrives after the window
    // is gone is dropped.
    void OnDialStatus(int32_t code, int32_t value);
    void UpdateLinkDisplay(int32_t seconds, int64_t sent, int64_t received);
    // True while the status page of "jiasuswitch" is shown (the close question of the main window).
    bool IsStatusPageShown() const;

private:
    // On the user-interface thread: the manager's notifications as they are applied.
    void ApplyDialStatus(int32_t code, int32_t value);
    void ApplyLinkDisplay(int32_t seconds, int64_t sent, int64_t received);
    void ApplyChange(const StatusPageChange& change);
    // Queues work for the user-interface thread from any thread.
    void HandToUiThread(std::function<void()> work);
    bool AskToInstallCertificate() const;
    void InstallCertificate() const;
    void ShowNotice(const std::wstring& text) const;
    void ShowPage(int page);
    void SetText(const wchar_t* name, const std::wstring& text);
    void SetVisible(const wchar_t* name, bool visible);

    Context context_;
    int32_t displayState_ = 0; // the last notification code shown
    // A Stop came while dialing: the selection page is shown at once and the dial's end is not shown as a failure.
    bool cancelledByUser_ = false;
    std::shared_ptr<OrderedWorkQueue> work_;
};

// 1 when mode 4 (IKEv2) may be used on this system: Windows 7 and 8, or a later Windows unless a 32-bit
// process runs on a 64-bit system.
bool ComputeIkev2Capable();
