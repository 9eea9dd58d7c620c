/*
 * The main window: after a modal login it builds the node list and acceleration panels, a tray
 * icon and a popup menu, and routes clicks, selections, menu commands and tray messages to them.
 * The constructor wires the system interfaces, the three dialers and the tunnel manager, which
 * calls back into this window from its own threads through OnDialStatus, UpdateLinkDisplay and
 * RunFastHeartbeat; these forward to the acceleration panel, which queues them for the window's
 * thread. The base address is shared with those threads under baseMutex_. Destruction stops the
 * manager before the panels it reports to are destroyed.
 */
#include "main_wnd.h"

#include "client/main/fast_heartbeat.h"
#include "client/service/service_answer.h"
#include "client/service/update_decision.h"
#include "client/service/win32/control_lookup.h"
#include "client/settings/win32/setting_wnd.h"
#include "client/shell/conn_log.h"
#include "client/shell/paths.h"
#include "client/shell/named_failure.h"
#include "client/shell/setting_store.h"
#include "client/tunnel/net_api_win32.h"
#include "client/tunnel/process_runner_win32.h"
#include "client/tunnel/ras_api_win32.h"
#include "client/tunnel/system_proxy_win32.h"
#include "client/tunnel/win32/repair_tools.h"
#include "detached_thread.h"
#include "text_convert.h"

#include <chrono>
#include <thread>

using namespace ZelUI;

namespace {

constexpr wchar_t kProductNameW[] = L"Kavo";
constexpr UINT kCloseByProgram = 2; // a close the program asked for: the tray setting does not apply
// The login and settings dialogs: an overlapped window whose frame the skin draws. The one bit set lies in
// the low word, which only controls read, so it changes nothing for a top-level window; it is passed as
// the client always has.
constexpr DWORD kDialogStyle = WS_OVERLAPPED | 0x100;

// A plain function so it can be passed wherever the dialers and the manager take a logging
// callable.
void WriteTunnelLog(const std::wstring& line) { WriteConnLog(line); }

// The running program's file name without its folder, e.g. C:\App\client.exe gives client.exe; a
// path with no backslash is returned whole.
std::wstring ExecutableFileName()
{
    wchar_t path[1024] = {};
    ::GetModuleFileNameW(NULL, path, 1024);
    std::wstring full(path);
    const size_t slash = full.find_last_of(L'\\');
    return slash == std::wstring::npos ? full : full.substr(slash + 1);
}

// Each call opens the catalogue on its own: the tunnel manager asks from its worker thread.
std::vector<_routelist> LoadRouteSet(int routeListId)
{
    std::vector<_routelist> ranges;
    CatalogueDb(GetCatalogueDbPath()).DbLoadRoutes(routeListId, ranges);
    return ranges;
}

} // namespace

// Members are initialised in declaration order, and the dialers take references to rasApi_,
// processRunner_, trackedRunner_ and systemProxy_ while tunnels_ takes the dialers, so each has to
// be declared before whatever uses it.
CMainWnd::CMainWnd()
    : programFolder_(GetModuleFolder()), catalogue_(GetCatalogueDbPath()), rasApi_(CreateSystemRasApi()),
      netApi_(CreateSystemNetApi()), processRunner_(CreateSystemProcessRunner()),
      trackedRunner_(*processRunner_, GetHelperRecordPath()), systemProxy_(CreateSystemProxy()),
      rasDialer_(*rasApi_, GetDataFolder(), WriteTunnelLog),
      openVpnDialer_(programFolder_, WriteTunnelLog, trackedRunner_, InstallAdapterDriver),
      ssDialer_(programFolder_, WriteTunnelLog,
                FastReports{[this](const std::string& extra) { return Reporter().ReportFastOk(extra); },
                            [this](const std::string& extra) { Reporter().ReportFastOver(extra); }},
                trackedRunner_, *systemProxy_, GetProxyRecordPath()),
      tunnels_(std::make_unique<CTunnelMgr>(*this, TunnelDialers{rasDialer_, openVpnDialer_, ssDialer_}, *netApi_,
                                            LoadRouteSet, WriteTunnelLog, TunnelMgrTimings{}, GetRouteJournalPath()))
{
    tray_.cbSize = sizeof(tray_);
    // Computed once here and handed to both panels.
    ikev2Capable_ = ComputeIkev2Capable();
    smallIcon_ =
        static_cast<HICON>(::LoadImageW(CPaintManagerUI::GetInstance(), MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON,
                                        ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
    // The site settings come from the local catalogue; SitePage and LaunchOtherUpdate read their
    // domain and otherver.
    catalogue_.DbLoadSoftConfig(site_);
}

CMainWnd::~CMainWnd()
{
    RemoveTrayIcon();
    // The manager's threads call back into this window and its panels: they end first (joined here).
    tunnels_.reset();
    acceleration_.reset();
    nodes_.reset();
    if (popupMenu_ != NULL) ::DestroyMenu(popupMenu_);
    if (smallIcon_ != NULL) ::DestroyIcon(smallIcon_);
}

CUIString CMainWnd::GetSkinFile()
{
    return RunNamingFailures("CMainWnd::GetSkinFile", []() -> CUIString { return L"main.xml"; });
}

void CMainWnd::InitWindow()
{
    RunNamingFailures("CMainWnd::Init", [&] {
        ::SetWindowTextW(m_hWnd, kProductNameW);
        // A failed or cancelled login closes with kCloseByProgram, so the close-to-tray setting
        // cannot keep a window with no logged-in user alive.
        if (!RunLogin()) {
            Close(kCloseByProgram);
            return;
        }
        loggedIn_ = true;
        SetControlText(L"version", L"程序版本 v" + AnsiToWide(kProgramVersion));
        AddTrayIcon();
        CreatePopupMenuItems();
        CreatePanels();
        if (COptionUI* start = FindOption(m_PaintManager, L"mainlist")) start->Selected(true);
        ShowStartPage(); // also when the option was selected already and sent no notification
        // The region list loads last, once nodes_ exists and the start page is shown.
        nodes_->LoadRegions();
    });
}

bool CMainWnd::RunLogin()
{
    auto* login = new CLoginWnd(*this); // deletes itself on its final message
    // A window that fails to create never reaches its final message, so it is deleted here
    // instead.
    if (login->Create(NULL, L"loginui", kDialogStyle, 0, 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT) == NULL) {
        delete login;
        return false;
    }
    login->SetIcon(kProgramIconId);
    login->CenterWindow();
    // ShowModal runs its own message loop until the login window ends; only kLoggedIn counts as
    // success.
    return login->ShowModal() == CLoginWnd::kLoggedIn;
}

void CMainWnd::CreatePanels()
{
    // nodes_ is created first because the acceleration panel's findNode calls it through the raw
    // pointer below, which stays valid because the destructor resets acceleration_ before nodes_.
    nodes_ = std::make_unique<CNodeListPanel>(
        m_PaintManager, m_hWnd, catalogue_, [this] { return BaseAddress(); }, ikev2Capable_);
    CNodeListPanel* nodes = nodes_.get();
    // programFolder is left empty in this Context, so the certificate tool is looked for beside
    // the running program.
    acceleration_ = std::make_unique<CAccelerationPanel>(
        CAccelerationPanel::Context{m_PaintManager, m_hWnd, *tunnels_, member_, catalogue_,
                                    [nodes](int32_t jieid, _vpnlist& node) { return nodes->FindNode(jieid, node); },
                                    [this](const std::wstring& text) { ShowBalloon(text); }, ikev2Capable_});
}

void CMainWnd::OnFinalMessage(HWND hWnd)
{
    RunNamingFailures("CMainWnd::OnFinalMessage", [&] {
        // PostQuitMessage ends the message loop, and delete this comes last because nothing of the
        // object may be used after it.
        WindowImplBase::OnFinalMessage(hWnd);
        ::PostQuitMessage(0);
        delete this;
    });
}

// --- login owner -------------------------------------------------------------------------------------

std::string CMainWnd::BaseAddress()
{
    // Locked because the manager's threads and detached requests read the address through Reporter
    // while the login may set it.
    std::lock_guard<std::mutex> lock(baseMutex_);
    return baseAddress_;
}

void CMainWnd::SetBaseAddress(const std::string& address)
{
    std::lock_guard<std::mutex> lock(baseMutex_);
    baseAddress_ = address;
}

// The acceleration panel holds a reference to member_, so it sees the new record without being
// told.
void CMainWnd::SetMemberRecord(const MemberRecord& record)
{
    member_ = record;
    FillUserPanel();
}

void CMainWnd::FillUserPanel()
{
    SetControlText(L"user_name", Utf8ToWide(member_.user_name));
    if (auto* badge = FindControlOfKind<CLabelUI>(m_PaintManager, L"user_groupname", L"Label")) {
        // Groups 3 and up get the filled badge, font 7 and an enabled label; lower groups get the
        // plain badge, font 2 and a disabled label, e.g. group_id 2 shows v_n.png.
        const bool higherGroup = member_.group_id >= 3;
        badge->SetBkImage(higherGroup ? L"dest='0,0,18,18' file='main/v.png' source='0,0,18,18'"
                                      : L"dest='0,0,18,18' file='main/v_n.png' source='0,0,18,18'");
        badge->SetFont(higherGroup ? 7 : 2);
        badge->SetEnabled(higherGroup);
        badge->SetText(Utf8ToWide(member_.group_name).c_str());
    }
    SetControlText(L"user_endtime", L"到期时间：" + Utf8ToWide(member_.user_endtime));
    SetControlText(L"user_count", L"同时连接数：" + std::to_wstring(member_.usecount));
    // An empty number shows the unbound text and reveals the bind button.
    if (member_.mobile.empty()) {
        SetControlText(L"user_mobile", L"尚未绑定手机");
        if (CControlUI* bind = m_PaintManager.FindControl(L"user_bdmobile")) bind->SetVisible(true);
    } else {
        SetControlText(L"user_mobile", Utf8ToWide(member_.mobile));
    }
}

void CMainWnd::LaunchSoftUpdate()
{
    LaunchUpdater(SoftUpdateCommandLine(ExecutableFileName(), AnsiToWide(BaseAddress())));
}

void CMainWnd::LaunchOtherUpdate()
{
    LaunchUpdater(OtherUpdateCommandLine(site_.otherver, ExecutableFileName(), AnsiToWide(BaseAddress())));
}

void CMainWnd::LaunchUpdater(const std::wstring& commandLine)
{
    const std::string line = WideToAnsi(commandLine);
    // WinExec returns a value below 32 on failure; the user is then pointed to the website.
    if (::WinExec(line.c_str(), SW_SHOW) < 32)
        ::MessageBoxW(m_hWnd, L"升级遇到问题，您可以登录官网重新下载！", L"", MB_OK);
}

// --- tunnel owner -----------------------------------------------------------------------------------

OnlineReporter CMainWnd::Reporter() { return OnlineReporter(BaseAddress(), member_.AccessKey); }

void CMainWnd::OnDialStatus(int32_t code, int32_t value)
{
    // acceleration_ is null until CreatePanels runs after the login, so notifications arriving
    // before then are dropped.
    if (acceleration_) acceleration_->OnDialStatus(code, value);
}

void CMainWnd::UpdateLinkDisplay(int32_t seconds, int64_t sent, int64_t received)
{
    if (acceleration_) acceleration_->UpdateLinkDisplay(seconds, sent, received);
}

void CMainWnd::KickOtherLogins() { Reporter().KickOtherLogins(); }

void CMainWnd::RunFastHeartbeat(CTunnelMgr& manager)
{
    // Runs on a manager thread: FastHeartbeatLoop calls showElapsed with a tick count and
    // sleepTick between rounds, and this call returns only when the loop does.
    HeartbeatEnv env;
    env.log = WriteTunnelLog;
    // Traffic as the helper publishes it; a helper that publishes nothing leaves the labels at "--".
    env.showElapsed = [this](int32_t ticks) {
        const SsTraffic traffic = ssDialer_.PublishedTraffic();
        // Goes through UpdateLinkDisplay so the values are queued for the window's thread like any
        // other notification; zero counts leave the traffic labels unchanged.
        UpdateLinkDisplay(ticks, traffic.sent, traffic.received);
    };
    env.sleepTick = [] { std::this_thread::sleep_for(std::chrono::seconds(1)); };
    FastHeartbeatLoop(LinkOfManager(manager), Reporter(), env);
}

// --- notifications ----------------------------------------------------------------------------------

void CMainWnd::OnClick(TNotifyUI& msg)
{
    // A notification without a sender gets an empty name and matches no branch.
    const CUIString name = msg.pSender != nullptr ? msg.pSender->GetName() : CUIString();
    if (name == L"btn_connect") {
        if (acceleration_) acceleration_->StartAcceleration();
    } else if (name == L"btn_stop") {
        if (acceleration_) acceleration_->StopAcceleration();
    } else if (name == L"menubtn") {
        ShowPopupMenuAtCursor();
    } else if (name == L"btn_ceshu") {
        if (nodes_) nodes_->StartProbing();
    } else if (name == L"settingBtn") {
        OpenSettingsWindow(0);
    } else if (name == L"ok_logshow") {
        OpenSettingsWindow(1);
    } else if (name == L"user_btn") {
        OpenWebPage(SitePage(L"/client.php?p=user&t=xuqi&code=", true));
    } else if (name == L"user_bdmobile") {
        OpenWebPage(SitePage(L"/client.php?p=user&t=mobile&code=", true));
    } else if (name == L"user_tickout") {
        KickOtherLoginsOrOpenOnlinePage();
    }
    // Every click also reaches the base class, including the ones handled above.
    WindowImplBase::OnClick(msg);
}

void CMainWnd::Onselectchanged(TNotifyUI& msg)
{
    const CUIString name = msg.pSender != nullptr ? msg.pSender->GetName() : CUIString();
    if (name == L"diqubtn") {
        if (nodes_) nodes_->OnRegionSelected(msg.pSender->GetText().GetData());
    } else if (name == L"mainlist") {
        ShowStartPage();
    } else if (name == L"buyvip" || name == L"helpcenter") {
        // The buy and help options only open a web page, so the selection is moved back to the
        // start option.
        if (COptionUI* start = FindOption(m_PaintManager, L"mainlist")) start->Selected(true);
        OpenWebPage(SitePage(name == L"buyvip" ? L"/?p=recharge" : L"/?p=help", false));
    }
}

void CMainWnd::Onitemselect(TNotifyUI& msg)
{
    // Only the server list's selection is handled here; the route list is read when connecting.
    if (msg.pSender != nullptr && msg.pSender->GetName() == L"serverlist" && nodes_) nodes_->OnNodeSelected();
}

void CMainWnd::ShowStartPage()
{
    if (auto* pages = FindControlOfKind<CTabLayoutUI>(m_PaintManager, L"mainswitch", L"TabLayout"))
        pages->SelectItem(0);
    // The embedded page; without a browser engine (as under Wine) the control simply stays empty.
    if (auto* browser = FindControlOfKind<CWebBrowserUI>(m_PaintManager, L"ie", L"WebBrowser")) {
        browser->SetDelayCreate(false);
        browser->NavigateUrl(SitePage(L"/client.php?p=index&t=fastright", false).c_str());
    }
}

ZelUI::CControlUI* CMainWnd::CreateControl(LPCTSTR pstrClass)
{
    // Only the class name jiasu, compared without regard to case, is built here from jiasu.xml;
    // any other name returns null.
    if (::lstrcmpiW(pstrClass, L"jiasu") != 0) return nullptr;
    CDialogBuilder builder;
    return builder.Create(STRINGorID(L"jiasu.xml"), NULL, this, &m_PaintManager);
}

// --- window messages --------------------------------------------------------------------------------

LRESULT CMainWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // bHandled stays FALSE, so each message also goes on to the default handling.
    bHandled = FALSE;
    if (uMsg == WM_COMMAND)
        OnMenuCommand(LOWORD(wParam));
    else if (uMsg == WM_TRAY_CALLBACK)
        OnTrayNotification(lParam);
    else if (uMsg == WM_PING_RESULT && nodes_)
        nodes_->OnPingResult(wParam, lParam);
    return 0;
}

void CMainWnd::OnMenuCommand(UINT command)
{
    if (command == kMenuQuit)
        Close(kCloseByProgram);
    else if (command == kMenuSettings)
        OpenSettingsWindow(0);
    else if (command == kMenuKick)
        KickOtherLoginsOrOpenOnlinePage();
}

void CMainWnd::OnTrayNotification(LPARAM mouseMessage)
{
    if (mouseMessage == WM_LBUTTONUP) {
        ShowWindow(true, true);
        ::SetForegroundWindow(m_hWnd);
    } else if (mouseMessage == WM_RBUTTONUP) {
        ShowPopupMenuAtCursor();
    }
}

LRESULT CMainWnd::OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // A user close with the tray setting at "1" only hides the window; a close with
    // kCloseByProgram always goes on.
    if (wParam != kCloseByProgram && ReadSetting(kSettingCloseToTray) == L"1") {
        ShowWindow(false, true);
        bHandled = TRUE;
        return 0;
    }
    // While the status page shows, a dial or connection is taken to be running: declining keeps
    // the window, accepting stops the manager before the window goes.
    if (acceleration_ && acceleration_->IsStatusPageShown()) {
        if (::MessageBoxW(m_hWnd, L"加速运行中，是否退出软件？", L"提示", MB_YESNO | MB_ICONQUESTION) != IDYES) {
            bHandled = TRUE;
            return 0;
        }
        tunnels_->Stop(); // disconnects a connection, or cancels a dial still in progress
    }
    // The 500 ms blend runs only for a visible window, so a close from the tray is not animated.
    if (::IsWindowVisible(m_hWnd)) ::AnimateWindow(m_hWnd, 500, AW_HIDE | AW_BLEND);
    bHandled = FALSE;
    return 0;
}

LRESULT CMainWnd::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // The low four bits of wParam are the system's own, so they are masked before comparing;
    // minimising hides the window to the tray.
    if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        ShowWindow(false, true);
        return 0;
    }
    if ((wParam & 0xFFF0) == SC_RESTORE && !::IsWindowVisible(m_hWnd)) {
        // From the tray or a second start: the window was hidden, not minimised.
        ShowWindow(true, true);
        ::SetForegroundWindow(m_hWnd);
        return 0;
    }
    return WindowImplBase::OnSysCommand(uMsg, wParam, lParam, bHandled);
}

// --- tray and menu ----------------------------------------------------------------------------------

void CMainWnd::AddTrayIcon()
{
    // The structure is cleared and refilled so nothing earlier survives; uID 1 together with hWnd
    // names the icon for the later modify and delete calls.
    tray_ = {};
    tray_.cbSize = sizeof(tray_);
    tray_.hWnd = m_hWnd;
    tray_.uID = 1;
    tray_.uCallbackMessage = WM_TRAY_CALLBACK;
    tray_.hIcon = smallIcon_;
    tray_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    lstrcpynW(tray_.szTip, kProductNameW, ARRAYSIZE(tray_.szTip));
    lstrcpynW(tray_.szInfoTitle, kProductNameW, ARRAYSIZE(tray_.szInfoTitle));
    // trayAdded_ records success, so RemoveTrayIcon and ShowBalloon act only on an icon that
    // exists.
    trayAdded_ = ::Shell_NotifyIconW(NIM_ADD, &tray_) != FALSE;
}

void CMainWnd::RemoveTrayIcon()
{
    if (!trayAdded_) return;
    ::Shell_NotifyIconW(NIM_DELETE, &tray_);
    trayAdded_ = false;
}

void CMainWnd::ShowBalloon(const std::wstring& text)
{
    if (!trayAdded_) return;
    // A copy keeps the balloon fields out of tray_; with only NIF_INFO set, icon, tip and callback
    // stay as they are and the title comes from szInfoTitle set in AddTrayIcon.
    NOTIFYICONDATAW balloon = tray_;
    balloon.uFlags = NIF_INFO;
    balloon.dwInfoFlags = NIIF_INFO;
    // Text longer than szInfo is cut to fit, keeping the terminator.
    lstrcpynW(balloon.szInfo, text.c_str(), ARRAYSIZE(balloon.szInfo));
    ::Shell_NotifyIconW(NIM_MODIFY, &balloon);
}

void CMainWnd::CreatePopupMenuItems()
{
    popupMenu_ = ::CreatePopupMenu();
    ::AppendMenuW(popupMenu_, 0, kMenuSettings, L"高级设置");
    ::AppendMenuW(popupMenu_, 0, kMenuKick, L"踢下线");
    ::AppendMenuW(popupMenu_, 0, kMenuQuit, L"退出软件");
}

void CMainWnd::ShowPopupMenuAtCursor()
{
    if (popupMenu_ == NULL) return;
    POINT at{};
    ::GetCursorPos(&at);
    ::SetForegroundWindow(m_hWnd); // so that the menu closes when the user clicks elsewhere
    ::TrackPopupMenu(popupMenu_, 0, at.x, at.y, 0, m_hWnd, NULL);
}

// --- pages and requests -----------------------------------------------------------------------------

void CMainWnd::KickOtherLoginsOrOpenOnlinePage()
{
    // With fewer than two simultaneous connections allowed, the other logins are kicked directly;
    // otherwise the user chooses on the online page.
    if (member_.usecount < 2) {
        // Off the window's thread: a slow service must not freeze the window.
        StartDetachedThread([reporter = Reporter()] { reporter.KickOtherLogins(); });
    } else {
        OpenWebPage(SitePage(L"/client.php?p=user&t=online&code=", true));
    }
}

std::wstring CMainWnd::SitePage(const wchar_t* pathAndQuery, bool withAccessKey) const
{
    std::wstring url = L"http://" + AnsiToWide(site_.domain) + pathAndQuery;
    if (withAccessKey) url += Utf8ToWide(member_.AccessKey);
    return url;
}

void CMainWnd::OpenWebPage(const std::wstring& url)
{
    ::ShellExecuteW(m_hWnd, L"open", url.c_str(), L"", L"", SW_SHOW);
}

void CMainWnd::OpenSettingsWindow(int page)
{
    auto* settings = new CSettingWnd(*this, page); // deletes itself on its final message
    if (settings->Create(m_hWnd, L"settingui", kDialogStyle, 0, 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT) ==
        NULL) {
        // A window that fails to create never gets its final message, so it is deleted here.
        delete settings;
        return;
    }
    settings->SetIcon(kProgramIconId);
    settings->CenterWindow();
    // ShowModal runs its own message loop until the settings window ends.
    settings->ShowModal();
}

void CMainWnd::SetControlText(const wchar_t* name, const std::wstring& text)
{
    // A missing control is skipped without notice.
    if (CControlUI* control = m_PaintManager.FindControl(name)) control->SetText(text.c_str());
}
