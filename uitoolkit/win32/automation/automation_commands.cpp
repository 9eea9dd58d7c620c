/*
 * Runs the automation protocol's commands against this process's skinned windows.
 * ExecuteAutomationRequest checks the command name and field count, resolves the window
 * designation with FindProcessWindow, then hands off to one handler per command. Handlers read the
 * control tree inside SendToUiThread lambdas, which write their findings into locals that are read
 * right after the call. Input is then posted to the window (Click, Type) or queued with
 * PostToUiThread (SelectRow), so the server thread does not run the control's handlers itself.
 * Every handler returns FormatAutomationAnswer text whose error field is empty on success.
 */
#include "automation_commands.h"

#include "automation_protocol.h"
#include "container_ui.h"
#include "control_ui.h"
#include "list_interfaces.h"
#include "option_ui.h"
#include "paint_manager.h"
#include "text_convert.h"
#include "ui_thread_call.h"

#include <cstdio>
#include <cwchar>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace ZelUI {

namespace {

// State shared with one EnumWindows pass. wanted is the title or class to match, and is empty when
// the pass only collects. found is the first match. all gathers every top-level window of this
// process in enumeration order.
struct WindowSearch
{
    std::wstring wanted;
    HWND found;
    std::vector<HWND> all;
};

// EnumWindows callback. It returns TRUE every time so the enumeration never stops early, because
// all must hold every window even after a match.
BOOL CALLBACK CollectProcessWindow(HWND hwnd, LPARAM lParam)
{
    DWORD process = 0;
    ::GetWindowThreadProcessId(hwnd, &process);
    // Windows of other processes are skipped, so commands only ever act on this process.
    if (process != ::GetCurrentProcessId()) return TRUE;
    WindowSearch* search = reinterpret_cast<WindowSearch*>(lParam);
    search->all.push_back(hwnd);
    // After the first match, or when nothing is wanted, the window is only collected. A later
    // window with the same title does not replace found.
    if (search->found != NULL || search->wanted.empty()) return TRUE;
    // Title and class are read into 256-character buffers, so a longer title is cut and cannot
    // equal a wanted text of that length.
    wchar_t text[256] = {}, className[256] = {};
    ::GetWindowTextW(hwnd, text, 256);
    ::GetClassNameW(hwnd, className, 256);
    // Exact, case-sensitive comparison against either the title or the class name.
    if (search->wanted == text || search->wanted == className) search->found = hwnd;
    return TRUE;
}

// A window by handle ("0x1A2B"), title or class name, among this process's top-level windows.
HWND FindProcessWindow(const std::string& designation)
{
    WindowSearch search = {Utf8ToWide(designation), NULL, {}};
    // A designation starting "0x" is a handle. strtoull parses the hex digits after the prefix, so
    // "0x1A2B" gives 0x1A2B. Text that does not parse gives 0, which matches no collected window.
    if (designation.rfind("0x", 0) == 0) {
        HWND hwnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(designation.c_str() + 2, NULL, 16)));
        ::EnumWindows(CollectProcessWindow, reinterpret_cast<LPARAM>(&search));
        for (HWND window : search.all)
            if (window == hwnd) return hwnd;
        return NULL;
    }
    ::EnumWindows(CollectProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Linear search over all paint managers for the one painting hwnd. NULL means the window is not
// skinned. Callers use it inside UI-thread lambdas.
CPaintManagerUI* ManagerOf(HWND hwnd)
{
    for (int i = 0; i < CPaintManagerUI::GetManagerCount(); ++i)
        if (CPaintManagerUI::GetManager(i)->GetPaintWindow() == hwnd) return CPaintManagerUI::GetManager(i);
    return NULL;
}

// Gives 1 or 0 for an option or list item, and -1 for a control with neither interface. The option
// interface is tried first.
int SelectedState(CControlUI* control)
{
    if (COptionUI* option = static_cast<COptionUI*>(control->GetInterface(_T("Option"))))
        return option->IsSelected() ? 1 : 0;
    if (IListItemUI* item = static_cast<IListItemUI*>(control->GetInterface(_T("ListItem"))))
        return item->IsSelected() ? 1 : 0;
    return -1;
}

// Uppercase hex with the "0x" prefix, the form FindProcessWindow parses, so a listed handle can be
// sent back in a later request.
std::string HexHandle(HWND hwnd)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hwnd)));
    return text;
}

// One line per skinned top-level window: handle, class, title, visible flag ("1"/"0") and the
// window rectangle.
std::string ListWindows()
{
    WindowSearch search = {L"", NULL, {}};
    ::EnumWindows(CollectProcessWindow, reinterpret_cast<LPARAM>(&search));
    std::vector<std::string> lines;
    for (HWND hwnd : search.all) {
        bool skinned = false;
        // The manager lookup runs on the window's UI thread. Windows without a paint manager are
        // left out of the list.
        SendToUiThread(hwnd, [&] { skinned = ManagerOf(hwnd) != NULL; });
        if (!skinned) continue;
        wchar_t text[256] = {}, className[256] = {};
        ::GetWindowTextW(hwnd, text, 256);
        ::GetClassNameW(hwnd, className, 256);
        RECT rc = {};
        ::GetWindowRect(hwnd, &rc);
        char rect[96];
        // Screen coordinates from GetWindowRect as "left,top,right,bottom", e.g. "100,50,740,530".
        std::snprintf(rect, sizeof rect, "%ld,%ld,%ld,%ld", rc.left, rc.top, rc.right, rc.bottom);
        lines.push_back(JoinAutomationFields(
            {HexHandle(hwnd), WideToUtf8(className), WideToUtf8(text), ::IsWindowVisible(hwnd) ? "1" : "0", rect}));
    }
    return FormatAutomationAnswer("", lines);
}

// Lists each control in the manager's named-control set with its name, class, text, visible,
// enabled and selected state, and its GetPos rectangle.
std::string ListControls(HWND hwnd)
{
    std::vector<std::string> lines;
    bool skinned = false;
    SendToUiThread(hwnd, [&] {
        CPaintManagerUI* manager = ManagerOf(hwnd);
        if (manager == NULL) return;
        skinned = true;
        for (CControlUI* control : manager->GetNamedControls()) {
            AutomationControl record;
            record.name = control->GetName().GetData();
            record.className = control->GetClass();
            record.text = control->GetText().GetData();
            record.visible = control->IsVisible();
            record.enabled = control->IsEnabled();
            record.selected = SelectedState(control);
            const RECT& rc = control->GetPos();
            record.left = rc.left;
            record.top = rc.top;
            record.right = rc.right;
            record.bottom = rc.bottom;
            lines.push_back(FormatAutomationControl(record));
        }
    });
    // skinned is set only inside the lambda. It tells a window without a manager (error answer)
    // apart from a manager with no named controls (empty success).
    return skinned ? FormatAutomationAnswer("", lines) : FormatAutomationAnswer("not a skinned window", {});
}

// FindControl callback. Returning the control stops the walk at a match; returning NULL lets it
// continue.
CControlUI* CALLBACK MatchName(CControlUI* control, LPVOID name)
{
    return control->GetName() == static_cast<LPCTSTR>(name) ? control : NULL;
}

// The control a user could reach by that name: the name map holds only the last control of a name, which
// may sit on a hidden page while a visible one of the same name (another button for the same action)
// is what the user sees.
CControlUI* FindUsableControl(CPaintManagerUI* manager, const std::wstring& name)
{
    // Fast path: a control from the name map that is visible, or a tree with no root to search, is
    // returned as it is. A missing name stays NULL.
    CControlUI* control = manager->FindControl(name.c_str());
    if (control == NULL || control->IsVisible() || manager->GetRoot() == NULL) return control;
    // Otherwise the tree is walked with UIFIND_VISIBLE for a control of the same name. If none is
    // found, the hidden one from the map is returned, so LocateControl reports it as not visible.
    CControlUI* shown = manager->GetRoot()->FindControl(MatchName, const_cast<wchar_t*>(name.c_str()), UIFIND_VISIBLE);
    return shown != NULL ? shown : control;
}

// Collects each control that has a non-empty name. Returning NULL keeps the walk going over the
// whole subtree.
CControlUI* CALLBACK CollectNamed(CControlUI* control, LPVOID found)
{
    if (!control->GetName().IsEmpty()) static_cast<std::vector<CControlUI*>*>(found)->push_back(control);
    return NULL; // keep walking
}

// One line per row of a list: its index, its text, then the name and text of each named part of the row
// (rows built from an item skin repeat their parts' names, which the name map keeps only once).
std::string ListRows(HWND hwnd, const std::string& name)
{
    // Starts as the unskinned error. The lambda either replaces it with a more precise reason or
    // clears it on success.
    std::string error = "not a skinned window";
    std::vector<std::string> lines;
    SendToUiThread(hwnd, [&] {
        CPaintManagerUI* manager = ManagerOf(hwnd);
        if (manager == NULL) return;
        CControlUI* control = manager->FindControl(Utf8ToWide(name).c_str());
        // A list must be a container, so its rows can be counted and read, and it must also report
        // IListOwner.
        auto* list = control ? static_cast<CContainerUI*>(control->GetInterface(_T("Container"))) : NULL;
        if (control == NULL)
            error = "no control named " + name;
        else if (list == NULL || control->GetInterface(_T("IListOwner")) == NULL)
            error = "control is not a list";
        else {
            error.clear();
            for (int i = 0; i < list->GetCount(); ++i) {
                CControlUI* row = list->GetItemAt(i);
                // Fields start with the row index and the row text, e.g. "3" and "Alice", followed
                // by name/text pairs of the row's named parts.
                std::vector<std::string> fields = {std::to_string(i), WideToUtf8(row->GetText().GetData())};
                std::vector<CControlUI*> parts;
                // UIFIND_ALL (no flags) includes hidden parts, so parts on collapsed or hidden
                // sub-panels are listed too.
                row->FindControl(CollectNamed, &parts, UIFIND_ALL);
                for (CControlUI* part : parts) {
                    // If the walk reports the row itself, it is skipped, because its text is
                    // already the second field.
                    if (part == row) continue;
                    fields.push_back(WideToUtf8(part->GetName().GetData()));
                    fields.push_back(WideToUtf8(part->GetText().GetData()));
                }
                lines.push_back(JoinAutomationFields(fields));
            }
        }
    });
    return FormatAutomationAnswer(error, lines);
}

// Looks a control up on the UI thread; returns the reason it cannot be used, or "" with its centre.
std::string LocateControl(HWND hwnd, const std::string& name, POINT& centre, bool needList = false)
{
    // Starts as the unskinned error, so a window without a manager keeps it. Checks run in order,
    // and the first failing one sets the reason.
    std::string error = "not a skinned window";
    SendToUiThread(hwnd, [&] {
        CPaintManagerUI* manager = ManagerOf(hwnd);
        if (manager == NULL) return;
        // FindUsableControl prefers a visible control of the name, so a hidden duplicate only wins
        // when no visible one exists.
        CControlUI* control = FindUsableControl(manager, Utf8ToWide(name));
        if (control == NULL)
            error = "no control named " + name;
        else if (!control->IsVisible())
            error = "control is not visible";
        else if (!control->IsEnabled())
            error = "control is disabled";
        else if (needList && control->GetInterface(_T("IListOwner")) == NULL)
            error = "control is not a list";
        // A window shown but not yet laid out: input at its corner would reach some other control.
        else if (::IsRectEmpty(&control->GetPos()))
            error = "control has no area yet";
        else {
            const RECT& rc = control->GetPos();
            // Centre by integer halving, e.g. GetPos 10,20,110,60 gives (60,40). Click posts this
            // point as the mouse position.
            centre = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
            error.clear();
        }
    });
    return error;
}

// Locates the control, then posts a move, a press and a release at its centre. The answer reports
// only that the messages were queued.
std::string Click(HWND hwnd, const std::string& name)
{
    POINT centre = {};
    const std::string error = LocateControl(hwnd, name, centre);
    if (!error.empty()) return FormatAutomationAnswer(error, {});
    // Posted like real input, so a handler that opens a modal window does not hold up the channel.
    const LPARAM at = MAKELPARAM(centre.x, centre.y);
    ::PostMessageW(hwnd, WM_MOUSEMOVE, 0, at);
    ::PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageW(hwnd, WM_LBUTTONUP, 0, at);
    return FormatAutomationAnswer("", {});
}

// Types UTF-8 text into a named control by giving it focus and posting one WM_CHAR per UTF-16
// unit.
std::string Type(HWND hwnd, const std::string& name, const std::string& text)
{
    POINT centre = {};
    std::string error = LocateControl(hwnd, name, centre);
    if (!error.empty()) return FormatAutomationAnswer(error, {});
    const std::wstring wide = Utf8ToWide(text);
    // The control is looked up again on the UI thread, because the first lookup has already
    // returned. Focus is then set and read back, so a control that refuses focus yields an error
    // instead of typing into whatever holds it.
    SendToUiThread(hwnd, [&] {
        CPaintManagerUI* manager = ManagerOf(hwnd);
        CControlUI* control = manager ? FindUsableControl(manager, Utf8ToWide(name)) : NULL;
        if (control != NULL) manager->SetFocus(control);
        if (manager == NULL || manager->GetFocus() != control) error = "control does not take the focus";
    });
    if (!error.empty()) return FormatAutomationAnswer(error, {});
    // Each UTF-16 code unit is a separate WM_CHAR with repeat count 1 in lParam. A character
    // outside the BMP goes as two surrogate messages.
    for (wchar_t ch : wide) ::PostMessageW(hwnd, WM_CHAR, static_cast<WPARAM>(ch), 1);
    return FormatAutomationAnswer("", {});
}

// Checks the control is a usable list, then queues the selection of a row index on the UI thread.
std::string SelectRow(HWND hwnd, const std::string& name, const std::string& row)
{
    POINT centre = {};
    const std::string error = LocateControl(hwnd, name, centre, true);
    if (!error.empty()) return FormatAutomationAnswer(error, {});
    // atoi turns text that is not a number into 0. The index is handed to SelectItem unchanged.
    const int index = std::atoi(row.c_str());
    const std::wstring wideName = Utf8ToWide(name);
    // The lambda captures copies, since it runs after this function returns. The name is looked up
    // again inside, because the window may change in between.
    PostToUiThread(hwnd, [hwnd, wideName, index] {
        CPaintManagerUI* manager = ManagerOf(hwnd);
        CControlUI* control = manager ? FindUsableControl(manager, wideName) : NULL;
        if (control == NULL) return;
        if (IListOwnerUI* list = static_cast<IListOwnerUI*>(control->GetInterface(_T("IListOwner"))))
            list->SelectItem(index, true);
    });
    return FormatAutomationAnswer("", {});
}

// stb_image_write output callback. It appends each encoded chunk to the FILE passed as context.
void WriteToFile(void* context, void* data, int size) { std::fwrite(data, 1, size, static_cast<FILE*>(context)); }

// Captures the window's screen area, including anything drawn over it, and writes it as an RGB PNG
// to path.
std::string Screenshot(HWND hwnd, const std::string& path)
{
    std::string error;
    SendToUiThread(hwnd, [&] {
        ::RedrawWindow(hwnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT rc;
        ::GetWindowRect(hwnd, &rc);
        const int width = rc.right - rc.left, height = rc.bottom - rc.top;
        if (width <= 0 || height <= 0) {
            error = "window has no area";
            return;
        }
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height makes the DIB top-down, so row 0 is the top row, the order the PNG
        // writer expects.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        BYTE* bits = NULL;
        HDC screen = ::GetDC(NULL);
        HDC memory = ::CreateCompatibleDC(screen);
        HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), NULL, 0);
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY);
        ::GdiFlush();
        // 32-bit pixels are stored as blue, green, red and an unused byte. Bytes 2, 1 and 0 become
        // R, G and B, and the fourth byte is dropped.
        std::vector<BYTE> rgb(static_cast<size_t>(width) * height * 3);
        for (int i = 0; i < width * height; ++i) {
            rgb[i * 3] = bits[i * 4 + 2];
            rgb[i * 3 + 1] = bits[i * 4 + 1];
            rgb[i * 3 + 2] = bits[i * 4];
        }
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory);
        ::ReleaseDC(NULL, screen);
        // path arrives as UTF-8 in the request and is widened for _wfopen.
        FILE* file = _wfopen(Utf8ToWide(path).c_str(), L"wb");
        if (file == NULL) {
            error = "cannot write " + path;
            return;
        }
        // The stride width*3 matches the tightly packed rgb buffer. The result is 0 when encoding
        // fails.
        const int ok = stbi_write_png_to_func(WriteToFile, file, width, height, 3, rgb.data(), width * 3);
        std::fclose(file);
        if (!ok) error = "cannot encode the picture";
    });
    return FormatAutomationAnswer(error, {});
}

// EnumWindows callback. It looks for a visible window of this process with class "#32768", the
// system popup-menu class, stores its HMENU through lParam and stops.
BOOL CALLBACK FindShownMenu(HWND hwnd, LPARAM lParam)
{
    DWORD process = 0;
    ::GetWindowThreadProcessId(hwnd, &process);
    wchar_t className[16] = {};
    ::GetClassNameW(hwnd, className, 16);
    if (process != ::GetCurrentProcessId() || ::lstrcmpW(className, L"#32768") != 0 || !::IsWindowVisible(hwnd))
        return TRUE;
    *reinterpret_cast<HMENU*>(lParam) = reinterpret_cast<HMENU>(::SendMessageW(hwnd, MN_GETHMENU, 0, 0));
    // Returning FALSE ends the enumeration at the first shown menu.
    return FALSE;
}

// The popup menu this process shows now (a tray menu, say), or NULL. Menus are read here, inside the
// process: not every system lets another process read a menu's items.
HMENU ShownPopupMenu()
{
    HMENU menu = NULL;
    ::EnumWindows(FindShownMenu, reinterpret_cast<LPARAM>(&menu));
    return menu;
}

// Item text by position, cut to 255 characters. Separators and items without a string give "".
std::string MenuItemText(HMENU menu, int index)
{
    wchar_t text[256] = {};
    ::GetMenuStringW(menu, index, text, 256, MF_BYPOSITION);
    return WideToUtf8(text);
}

std::string ListMenu()
{
    HMENU menu = ShownPopupMenu();
    if (menu == NULL) return FormatAutomationAnswer("no popup menu", {});
    std::vector<std::string> lines;
    // GetMenuItemCount gives -1 on failure, which makes the loop run zero times.
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) lines.push_back(JoinAutomationFields({MenuItemText(menu, i)}));
    return FormatAutomationAnswer("", lines);
}

// A real click, so that the menu's own tracking loop takes it as the user's.
std::string ChooseMenuItem(const std::string& item)
{
    HMENU menu = ShownPopupMenu();
    if (menu == NULL) return FormatAutomationAnswer("no popup menu", {});
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        RECT area = {};
        // Items match by exact text. The first match with a screen rectangle is clicked; a match
        // without one is passed over.
        if (MenuItemText(menu, i) != item || !::GetMenuItemRect(NULL, menu, i, &area)) continue;
        ::SetCursorPos((area.left + area.right) / 2, (area.top + area.bottom) / 2);
        INPUT clicks[2] = {};
        clicks[0].type = clicks[1].type = INPUT_MOUSE;
        clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        if (::SendInput(2, clicks, sizeof(INPUT)) != 2) return FormatAutomationAnswer("the click was not taken", {});
        return FormatAutomationAnswer("", {});
    }
    return FormatAutomationAnswer("no menu item " + item, {});
}

} // namespace

// request[0] is the command. "windows" and "menu" ignore any further fields, while "choose" needs
// exactly two. Window commands must have exactly wanted fields: "click", window, control makes 3.
std::string ExecuteAutomationRequest(const std::vector<std::string>& request)
{
    const std::string command = request.empty() ? std::string() : request[0];
    if (command == "windows") return ListWindows();
    if (command == "menu") return ListMenu();
    if (command == "choose" && request.size() == 2) return ChooseMenuItem(request[1]);
    const size_t wanted = command == "controls"                                                ? 2
                          : command == "click" || command == "rows" || command == "screenshot" ? 3
                          : command == "type" || command == "select"                           ? 4
                                                                                               : 0;
    if (wanted == 0) return FormatAutomationAnswer("unknown command " + command, {});
    if (request.size() != wanted) return FormatAutomationAnswer("wrong number of fields for " + command, {});
    // For every command that reaches this point, request[1] is the window designation.
    HWND hwnd = FindProcessWindow(request[1]);
    if (hwnd == NULL) return FormatAutomationAnswer("no window " + request[1], {});
    if (command == "controls") return ListControls(hwnd);
    if (command == "click") return Click(hwnd, request[2]);
    if (command == "rows") return ListRows(hwnd, request[2]);
    if (command == "screenshot") return Screenshot(hwnd, request[2]);
    if (command == "type") return Type(hwnd, request[2], request[3]);
    // Only "select" can reach this line, because every other command with a nonzero wanted count
    // returned above.
    return SelectRow(hwnd, request[2], request[3]);
}

} // namespace ZelUI
