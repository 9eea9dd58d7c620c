// CMainWnd: the client's one long-lived window ("main.xml"). While it is being created it runs the login
// window modally; only a successful login lets it finish: the user panel, the tray icon with its menu and
// balloons, the node lists and the acceleration panel. It owns everything of a login: the member record,
// the API base address, the site settings, the catalogue, the tunnel manager with its three dialers and the
// two panels, and routes the toolkit's notifications and its own messages to them.
//
// Threads: the login window's workers reach it through ILoginOwner (the catalogue parts on their own
// thread, the member record on this window's thread); the tunnel manager calls ITunnelOwner on its
// threads and the acceleration panel hands those calls on to this window's thread.
#pragma once

#include "client/main/win32/acceleration_panel.h"
#include "client/main/online_report.h"
#include "client/main/win32/node_list_panel.h"
#include "client/service/catalogue_db.h"
#include "client/service/win32/login_wnd.h"
#include "client/settings/win32/setting_wnd.h"
#include "client/tunnel/ras_api.h"
#include "client/tunnel/net_api.h"
#include "client/tunnel/ras_ctl.h"
#include "client/tunnel/tunnel_mgr.h"
#include "client/tunnel/helper_record.h"
#include "client/tunnel/open_ctl.h"
#include "client/tunnel/ss_ctl.h"

#include <shellapi.h>

#include <memory>
#include <mutex>
#include <string>

constexpr UINT WM_TRAY_CALLBACK = WM_USER + 1; // 1025
constexpr UINT kMenuSettings = 50001;
constexpr UINT kMenuQuit = 50003;
constexpr UINT kMenuKick = 50004;
constexpr wchar_t kMainWindowClass[] = L"kavo_main";
constexpr UINT kProgramIconId = 101; // the icon of every window, the tray and the file

class CMainWnd : public CZelBaseWnd, public ILoginOwner, public ITunnelOwner, public ISettingsOwner
{
public:
    CMainWnd();
    ~CMainWnd() override;

    // False until the login window closed with a login; start-up shows the window only then.
    bool LoggedIn() const { return loggedIn_; }
    void OpenSettingsWindow(int page);

    // ILoginOwner (ICatalogueOwner)
    SoftConfig& SiteSettings() override { return site_; }
    CatalogueDb& Catalogue() override { return catalogue_; }
    std::string BaseAddress() override;
    void LaunchSoftUpdate() override;
    void LaunchOtherUpdate() override;
    void SetBaseAddress(const std::string& address) override;
    void SetMemberRecord(const MemberRecord& record) override;

    // ITunnelOwner
    void OnDialStatus(int32_t code, int32_t value) override;
    void UpdateLinkDisplay(int32_t seconds, int64_t sent, int64_t received) override;
    void KickOtherLogins() override;
    void RunFastHeartbeat(CTunnelMgr& manager) override;

    // ISettingsOwner
    CTunnelMgr& Tunnels() override { return *tunnels_; }
    bool Ikev2Capable() const override { return ikev2Capable_; }

protected:
    LPCTSTR GetWindowClassName() const override { return kMainWindowClass; }
    ZelUI::CUIString GetSkinFolder() override { return L""; }
    ZelUI::CUIString GetSkinFile() override;
    void InitWindow() override;
    void OnFinalMessage(HWND hWnd) override;
    void OnClick(ZelUI::TNotifyUI& msg) override;
    void Onselectchanged(ZelUI::TNotifyUI& msg) override;
    void Onitemselect(ZelUI::TNotifyUI& msg) override;
    LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    ZelUI::CControlUI* CreateControl(LPCTSTR pstrClass) override;

private:
    bool RunLogin();
    void CreatePanels();
    void FillUserPanel();
    void AddTrayIcon();
    void RemoveTrayIcon();
    void ShowBalloon(const std::wstring& text);
    void CreatePopupMenuItems();
    void ShowPopupMenuAtCursor();
    void OnMenuCommand(UINT command);
    void OnTrayNotification(LPARAM mouseMessage);
    void KickOtherLoginsOrOpenOnlinePage();
    void ShowStartPage();
    void OpenWebPage(const std::wstring& url);
    std::wstring SitePage(const wchar_t* pathAndQuery, bool withAccessKey) const;
    void LaunchUpdater(const std::wstring& commandLine);
    OnlineReporter Reporter();
    void SetControlText(const wchar_t* name, const std::wstring& text);

    HICON smallIcon_ = NULL;
    HMENU popupMenu_ = NULL;
    NOTIFYICONDATAW tray_{};
    bool trayAdded_ = false;
    bool loggedIn_ = false;
    bool ikev2Capable_ = false;
    std::wstring programFolder_;

    CatalogueDb catalogue_;
    SoftConfig site_;
    MemberRecord member_;
    mutable std::mutex baseMutex_; // written by the login window's workers
    std::string baseAddress_;

    std::unique_ptr<IRasApi> rasApi_;
    std::unique_ptr<INetApi> netApi_;
    std::unique_ptr<IProcessRunner> processRunner_;
    TrackedProcessRunner trackedRunner_; // the helpers run through it, so a killed run leaves their ids
    std::unique_ptr<ISystemProxy> systemProxy_;
    CRasCtl rasDialer_;
    COpenCtl openVpnDialer_;
    CSsCtl ssDialer_;
    std::unique_ptr<CTunnelMgr> tunnels_; // reset first on destruction, before the panels it calls

    std::unique_ptr<CNodeListPanel> nodes_;
    std::unique_ptr<CAccelerationPanel> acceleration_;
};
