// kavo.exe's entry: prepares the toolkit, keeps the client to one running instance (a second start brings
// the running client's window back instead), puts back a system proxy that a crashed earlier run left
// pointing at its local client, starts a fresh connection log and runs the main window, which runs the
// login first, until it is gone.
#include "client/main/win32/main_wnd.h"
#include "win32/dll_search.h"
#include "client/shell/conn_log.h"
#include "client/shell/paths.h"
#include "file_system.h"
#include "client/tunnel/helper_record.h"
#include "client/tunnel/net_api_win32.h"
#include "client/tunnel/process_runner_win32.h"
#include "client/tunnel/ras_api_win32.h"
#include "client/tunnel/ras_ctl.h"
#include "client/tunnel/proxy_guard.h"
#include "client/tunnel/route_journal.h"
#include "client/tunnel/system_proxy_win32.h"

#include <objbase.h>

namespace {

constexpr wchar_t kInstanceMutex[] = L"zelsoft-newmorvex";
constexpr wchar_t kLoginWindowClass[] = L"kavo_login";
// A captioned popup with a system menu (the skin draws the caption); accepts dropped files.
constexpr DWORD kMainWindowStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kMainWindowExStyle = WS_EX_ACCEPTFILES;

// True when another client holds the name. The handle stays open for the life of the process, so the
// name exists exactly while a client runs; ownership is given up at once.
bool AnotherClientRuns()
{
    HANDLE mutex = ::CreateMutexW(NULL, TRUE, kInstanceMutex);
    const bool exists = ::GetLastError() == ERROR_ALREADY_EXISTS;
    if (mutex != NULL) ::ReleaseMutex(mutex);
    return exists;
}

// The login window when it is open (the main window exists hidden behind it), else the main window.
void RestoreRunningClient()
{
    HWND main = ::FindWindowW(kMainWindowClass, NULL);
    HWND login = ::FindWindowW(kLoginWindowClass, NULL);
    if (login != NULL)
        ::PostMessageW(login, WM_SYSCOMMAND, SC_RESTORE, 0);
    else if (main != NULL)
        ::PostMessageW(main, WM_SYSCOMMAND, SC_RESTORE, 0);
}

void LoadGraphicsModule()
{
    if (::LoadLibraryW(L"d3d9.dll") == NULL)
        ::MessageBoxW(NULL, L"加载 d3d9.dll 失败，一些特效可能无法显示！", L"信息提示", MB_ICONWARNING);
}

void RunMainWindow()
{
    auto* window = new CMainWnd(); // owned by its window from here on: deletes itself on its final message
    if (window->Create(NULL, L"zelsoft", kMainWindowStyle, kMainWindowExStyle, 0, CW_USEDEFAULT, CW_USEDEFAULT,
                       CW_USEDEFAULT) == NULL)
        return;
    // A login that did not succeed has already asked the window to close; it is never shown.
    if (window->LoggedIn()) {
        window->SetIcon(kProgramIconId);
        window->CenterWindow();
        ::ShowWindow(window->GetHWND(), SW_SHOW);
    }
    ZelUI::CPaintManagerUI::MessageLoop();
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    RestrictDllSearchToSystemAndProgramFolders();
    ZelUI::CPaintManagerUI::SetInstance(instance);
    ZelUI::CPaintManagerUI::SetResourcePath(ZelUI::CPaintManagerUI::GetInstancePath());
    if (FAILED(::CoInitialize(NULL))) return 0;
    if (AnotherClientRuns()) {
        RestoreRunningClient();
        return 0;
    }
    LoadGraphicsModule();
    CreateFolderChain(GetDataFolder());
    // The log is emptied first, so that what the clean-up of a crashed run says stays in it.
    ResetConnLog();
    const LogSink log = [](const std::wstring& line) { WriteConnLog(line); };
    ProxyGuard(*CreateSystemProxy(), GetProxyRecordPath(), log).RestoreAfterCrash();
    SweepRouteJournal(GetRouteJournalPath(), *CreateSystemNetApi(), log);
    EndRecordedHelpers(GetHelperRecordPath(), *CreateSystemProcessRunner(), {L"omode.exe", L"sshelp.exe"}, log);
    EndLeftOverRasConnection(*CreateSystemRasApi(), GetDataFolder(), log);
    RunMainWindow();
    ::CoUninitialize();
    return 0;
}
