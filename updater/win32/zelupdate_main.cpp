// zelupdate.exe: reads the command line the client wrote, makes sure only one updater runs, and runs the
// updater window until it is closed.
#include "command_line.h"
#include "single_instance.h"
#include "win32/dll_search.h"
#include "text_convert.h"
#include "zelupdate_window.h"

#include <objbase.h>

namespace {

using kavo::updater::win32::CZelupdate;

// The toolkit's dialog style: a popup with a thin frame, a system menu and clipping of its children.
constexpr DWORD kWindowStyle =
    WS_POPUP | WS_VISIBLE | WS_BORDER | WS_DLGFRAME | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = WS_EX_ACCEPTFILES;
constexpr UINT kApplicationIcon = 107;

void RunUpdaterWindow(const kavo::updater::UpdaterArguments& arguments)
{
    auto* window = new CZelupdate(); // deletes itself with its window
    window->SetArguments(arguments);
    if (window->Create(nullptr, L"更新程序", kWindowStyle, kWindowExStyle, 0, CW_USEDEFAULT, CW_USEDEFAULT,
                       CW_USEDEFAULT) == nullptr)
        return;
    window->SetIcon(kApplicationIcon);
    window->CenterWindow();
    window->ShowWindow(true, true);
    ZelUI::CPaintManagerUI::MessageLoop();
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int)
{
    RestrictDllSearchToSystemAndProgramFolders();
    const auto arguments = kavo::updater::ParseUpdaterArguments(WideToAnsi(commandLine));
    if (!arguments) return 0; // not started by the client: nothing to say to anyone
    ZelUI::CPaintManagerUI::SetInstance(instance);
    ZelUI::CPaintManagerUI::SetResourcePath(ZelUI::CPaintManagerUI::GetInstancePath());
    if (FAILED(CoInitialize(nullptr))) return 0;
    {
        kavo::updater::win32::SingleUpdaterInstance single;
        if (single.IsFirst())
            RunUpdaterWindow(*arguments);
        else
            kavo::updater::win32::RestoreRunningUpdaterWindow();
        ZelUI::CPaintManagerUI::Term();
    }
    CoUninitialize();
    return 0;
}
