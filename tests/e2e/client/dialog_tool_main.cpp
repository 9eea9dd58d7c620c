// dialog_tool.exe: what the end-to-end drivers need from kavo.exe that its automation channel cannot give,
// run under Wine in the client's prefix. Message boxes are plain system dialogs, not skinned windows, and
// several skinned controls share one name, so a click on one of them goes by its position.
//
//   dialog_tool boxes PROGRAM             one line per visible message box of the processes named PROGRAM:
//                                         handle, caption, text (UTF-8, tab-separated)
//   dialog_tool press HANDLE BUTTON       presses the box's button (1 = OK) and waits for the box to go
//   dialog_tool shot HANDLE NAME          saves a screenshot of the window as NAME.png (KAVO_SCREENSHOT_DIR)
//   dialog_tool click HANDLE X Y          a left click at client coordinates of a window, as real input
//   dialog_tool kill PROGRAM              ends every process named PROGRAM at once (as taskkill /F);
//                                         prints how many
//   dialog_tool post HANDLE MSG WP LP     posts a message to a window (the tray icon's mouse callback, say)
// Exit code 0 on success, 1 when the work failed, 2 on a usage error.
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "message_boxes.h"
#include "screenshot.h"
#include "text_convert.h"

namespace {

std::vector<DWORD> ProcessesNamed(const std::wstring& name)
{
    std::vector<DWORD> found;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return found;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (lstrcmpiW(entry.szExeFile, name.c_str()) == 0) found.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return found;
}

void Print(const std::wstring& line)
{
    const std::string text = WideToUtf8(line) + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// Tabs and line breaks inside a text would break the driver's fields.
std::wstring OneField(std::wstring text)
{
    for (wchar_t& c : text)
        if (c == L'\t' || c == L'\r' || c == L'\n') c = L' ';
    return text;
}

HWND ParseHandle(const wchar_t* text)
{
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(wcstoull(text, nullptr, 0)));
}

int ListBoxes(const std::wstring& program)
{
    for (DWORD process : ProcessesNamed(program)) {
        for (HWND box : VisibleMessageBoxes(process)) {
            const SeenMessageBox seen = ReadMessageBox(box);
            wchar_t handle[32] = {};
            swprintf(handle, 32, L"0x%llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(box)));
            Print(std::wstring(handle) + L"\t" + OneField(seen.caption) + L"\t" + OneField(seen.text));
        }
    }
    return 0;
}

bool WaitUntilGone(HWND window, DWORD milliseconds)
{
    for (DWORD waited = 0; waited < milliseconds; waited += 50) {
        if (!IsWindow(window)) return true;
        Sleep(50);
    }
    return !IsWindow(window);
}

int PressButton(HWND box, int button)
{
    HWND control = GetDlgItem(box, button);
    if (control == nullptr) return 1;
    SendMessageW(control, BM_CLICK, 0, 0);
    return WaitUntilGone(box, 10000) ? 0 : 1;
}

int Screenshot(HWND window, const std::wstring& name)
{
    if (!IsWindow(window)) return 1;
    PumpMessagesFor(300); // let it paint before anyone looks
    const std::wstring path = SaveWindowScreenshot(window, name);
    if (path.empty()) return 1;
    Print(path);
    return 0;
}

int ClickAt(HWND window, int x, int y)
{
    if (!IsWindow(window)) return 1;
    const LPARAM where = MAKELPARAM(x, y);
    PostMessageW(window, WM_MOUSEMOVE, 0, where);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageW(window, WM_LBUTTONUP, 0, where);
    return 0;
}

int PostTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return IsWindow(window) && PostMessageW(window, message, wParam, lParam) ? 0 : 1;
}

int KillAll(const std::wstring& program)
{
    int ended = 0;
    for (DWORD id : ProcessesNamed(program)) {
        HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
        if (process == nullptr) continue;
        if (TerminateProcess(process, 1) && WaitForSingleObject(process, 10000) == WAIT_OBJECT_0) ++ended;
        CloseHandle(process);
    }
    Print(std::to_wstring(ended));
    return 0;
}

// How many processes of that name run, without touching them.
int CountRunning(const std::wstring& program)
{
    Print(std::to_wstring(ProcessesNamed(program).size()));
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring verb = argc > 1 ? argv[1] : L"";
    if (verb == L"boxes" && argc == 3) return ListBoxes(argv[2]);
    if (verb == L"press" && argc == 4) return PressButton(ParseHandle(argv[2]), _wtoi(argv[3]));
    if (verb == L"shot" && argc == 4) return Screenshot(ParseHandle(argv[2]), argv[3]);
    if (verb == L"click" && argc == 5) return ClickAt(ParseHandle(argv[2]), _wtoi(argv[3]), _wtoi(argv[4]));
    if (verb == L"kill" && argc == 3) return KillAll(argv[2]);
    if (verb == L"count" && argc == 3) return CountRunning(argv[2]);
    if (verb == L"post" && argc == 6)
        return PostTo(ParseHandle(argv[2]), _wtoi(argv[3]), _wtoi(argv[4]), _wtoi(argv[5]));
    fwprintf(stderr, L"usage: dialog_tool boxes|press|shot|click|kill|count|post ...\n");
    return 2;
}
