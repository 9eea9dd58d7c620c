// The settings window under Wine: options into config.ini and the Run key, "reset", the log view and
// copying it, the driver and certificate buttons over the tool doubles, the two repairs, the adapter list
// and the DNS choice. Every page is saved as a screenshot.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "client/settings/setting_texts.h"
#include "client/settings/win32/adapter_directory.h"
#include "client/settings/win32/combo_items.h"
#include "client/shell/conn_log.h"
#include "client/shell/paths.h"
#include "file_system.h"
#include "client/shell/registry.h"
#include "client/shell/setting_store.h"
#include "common/text_convert.h"
#include "scratch_program.h"
#include "screenshot.h"
#include "settings_test_doubles.h"

using namespace ZelUI;

namespace {

// The per-machine autostart key that the window's Run option writes to.
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// The key that holds the ProhibitIpSec value set by the L2TP repair.
constexpr wchar_t kRasManKey[] = L"SYSTEM\\CurrentControlSet\\Services\\RasMan\\Parameters";

std::wstring RunEntry()
{
    // The result is "<absent>" when the value is missing, is not a string, or does not fit in the
    // 1024-character buffer (size is given in bytes).
    wchar_t value[1024] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kRunKey, kAutoStartValueName, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS)
        return L"<absent>";
    return value;
}

std::wstring OwnExecutable()
{
    wchar_t path[MAX_PATH] = {};
    // The tests compare this path, in quotes, with the Run entry the window stores.
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

std::string ClipboardText()
{
    std::string text;
    // "<no clipboard>" tells a clipboard that could not be opened apart from an empty one, which
    // gives "".
    if (!OpenClipboard(nullptr)) return "<no clipboard>";
    // CF_TEXT gives the ANSI bytes, which the log tests compare with the raw log file.
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            text = bytes;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Ends the consoles the service repair opened: our child processes and theirs.
void EndChildProcessesOf(DWORD parent)
{
    // All children are collected before any is ended, and each child's own children are ended
    // first, so a grandchild is reached before its parent disappears from the tree.
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return;
    std::vector<DWORD> children;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        // Skipping an entry that names itself as its own parent prevents endless recursion on that
        // process.
        if (entry.th32ParentProcessID == parent && entry.th32ProcessID != parent)
            children.push_back(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    for (DWORD child : children) {
        EndChildProcessesOf(child);
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, child)) {
            TerminateProcess(process, 0);
            CloseHandle(process);
        }
    }
}

// As the client's start-up does: the toolkit finds "skin.dll" in the program's folder.
void UseProgramFolderForSkins() { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }

NetworkAdapter Adapter(uint32_t index, uint32_t type, std::wstring description, std::wstring connectionName = L"")
{
    // The fourth field is always left empty; the tests set only the index, type, description and
    // connection name.
    return {index, type, std::move(description), L"", std::move(connectionName)};
}

class SettingsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseProgramFolderForSkins();
        // Tests that run the service repair with a different working directory set it themselves
        // and restore it afterwards.
        SetCurrentDirectoryW(GetModuleFolder().c_str()); // the service repair script goes below it
        ASSERT_TRUE(CreateFolderChain(GetDataFolder()));
        RemoveBlockers();
        // Each test starts with no config.ini, no connection log, no Run value and no
        // ProhibitIpSec value.
        DeleteFileW(GetSettingsFilePath().c_str());
        DeleteFileW(GetConnLogPath().c_str());
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kRunKey, kAutoStartValueName);
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kRasManKey, L"ProhibitIpSec");
        // By default there is one wired adapter with a connection name; tests that need other
        // adapters replace this list before opening a window.
        adapters_.adapters = {Adapter(2, kAdapterTypeEthernet, L"Realtek PCIe GbE Family Controller", L"以太网")};
    }
    void TearDown() override
    {
        // A test may already have closed or destroyed the window, so only a live handle is
        // destroyed.
        if (IsWindow(window_)) DestroyWindow(window_);
        PumpMessagesFor(50);
        RemoveBlockers();
    }

    // Folders standing where a file must be written, so that writing it fails.
    static void RemoveBlockers()
    {
        // RemoveDirectoryW fails harmlessly when a real file stands at the path, so only the
        // folders that tests create as blockers are removed.
        RemoveDirectoryW(GetSettingsFilePath().c_str());
        RemoveDirectoryW(GetRepairScriptPath().c_str());
    }

    CSettingWnd* Open(int page) { return Show(new CSettingWnd(owner_, page, tools_, adapters_)); }

    CSettingWnd* Show(CSettingWnd* window)
    {
        // The 600 by 440 size is what the modal test expects RunModal to produce as well.
        window_ = window->Create(nullptr, L"settingui", WS_POPUP | WS_VISIBLE, 0, 60, 60, 600, 440);
        EXPECT_NE(window_, nullptr);
        ::SetForegroundWindow(window_);
        // Pumping lets the window lay out its page before the tests look up controls and their
        // positions.
        PumpMessagesFor(300);
        return window;
    }

    CControlUI* Control(CSettingWnd* window, const wchar_t* name)
    {
        CControlUI* control = window->GetPaintManager().FindControl(name);
        EXPECT_NE(control, nullptr) << "no control " << WideToUtf8(name);
        return control;
    }
    std::wstring Text(CSettingWnd* window, const wchar_t* name)
    {
        CControlUI* control = Control(window, name);
        return control ? control->GetText().GetData() : L"<none>";
    }
    bool Visible(CSettingWnd* window, const wchar_t* name)
    {
        CControlUI* control = Control(window, name);
        return control && control->IsVisible();
    }
    bool Selected(CSettingWnd* window, const wchar_t* name)
    {
        auto* option = static_cast<COptionUI*>(Control(window, name)->GetInterface(L"Option"));
        return option && option->IsSelected();
    }
    int SelectedPage(CSettingWnd* window)
    {
        // "optswich" is the tab layout; its current index is the page being shown.
        return static_cast<CTabLayoutUI*>(Control(window, L"optswich")->GetInterface(L"TabLayout"))->GetCurSel();
    }

    // A press and release at the control's centre, as the user clicks. Posted when a message box may open,
    // so that the test's thread keeps pumping while the box's own loop runs.
    void Click(CSettingWnd* window, const wchar_t* name, bool posted = false)
    {
        CControlUI* control = Control(window, name);
        ASSERT_TRUE(control && control->IsVisible()) << WideToUtf8(name) << " is not there to click";
        const RECT& rc = control->GetPos();
        const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        HWND hwnd = window_;
        // A sent message runs the click handler before SendMessageW returns, so a message box it
        // opened would block the test. Posting lets PumpMessagesFor dispatch the click while the
        // answerer closes the box.
        if (posted) {
            PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
            PostMessageW(hwnd, WM_LBUTTONUP, 0, at);
            PumpMessagesFor(800);
        } else {
            SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessageW(hwnd, WM_LBUTTONUP, 0, at);
            PumpMessagesFor(100);
        }
    }

    void Screenshot(const std::wstring& name)
    {
        // Pumping first lets the last change be painted before the capture.
        PumpMessagesFor(200);
        EXPECT_FALSE(SaveWindowScreenshot(window_, name).empty()) << WideToUtf8(name);
    }

    FakeSettingsOwner owner_;
    FakeAdapterDirectory adapters_;
    // Members are built in declaration order, so omode_ exists, with its folder filled, before
    // tools_ reads that folder.
    OmodeDoubles omode_;
    DnsRecordingTools tools_{omode_.Folder()};
    HWND window_ = nullptr;
};

TEST_F(SettingsWindowTest, TheStartPageIsShownWithItsOptionSelected)
{
    // Page 7 is out of range and is expected to fall back to page 0; for example, page 7 gives
    // shown = 0 and only "opt0" selected.
    for (int page : {0, 1, 2, 3, 7}) {
        CSettingWnd* window = Open(page);
        const int shown = page < 4 ? page : 0;
        EXPECT_EQ(SelectedPage(window), shown) << page;
        for (int i = 0; i < 4; ++i) {
            const std::wstring option = L"opt" + std::to_wstring(i);
            EXPECT_EQ(Selected(window, option.c_str()), i == shown) << page << " " << i;
        }
        // Clicking another page option switches the page.
        Click(window, page == 1 ? L"opt2" : L"opt1");
        EXPECT_EQ(SelectedPage(window), page == 1 ? 2 : 1);
        // Each page gets a fresh window, so the previous one is destroyed before the next Open.
        DestroyWindow(window_);
        PumpMessagesFor(50);
    }
}

TEST_F(SettingsWindowTest, OptionsAreShownFromConfigAndSavedWithTheRunEntry)
{
    WriteSetting(kSettingCloseToTray, L"yes"); // anything but "0" is ticked, and saved back as "1"
    WriteSetting(kSettingOpenRun, L"0");
    WriteSetting(kSettingRememberPassword, L"1");
    CSettingWnd* window = Open(0);
    // The close-to-tray setting drives the pair of options: "Minsoft" ticked means "notsoft" is
    // not.
    EXPECT_TRUE(Selected(window, L"Minsoft"));
    EXPECT_FALSE(Selected(window, L"notsoft"));
    EXPECT_FALSE(Selected(window, L"runopt"));
    EXPECT_TRUE(Selected(window, L"remepwdopt"));
    EXPECT_FALSE(Selected(window, L"autologinopt"));
    Screenshot(L"settings_page0_options");

    // Clicking the options only changes the screen; nothing is stored until "ok" is pressed.
    Click(window, L"runopt");
    Click(window, L"autologinopt");
    EXPECT_TRUE(Selected(window, L"runopt"));
    Click(window, L"ok");
    EXPECT_FALSE(IsWindow(window_)) << "ok closes the window";

    EXPECT_EQ(ReadSetting(kSettingCloseToTray), L"1");
    EXPECT_EQ(ReadSetting(kSettingOpenRun), L"1");
    EXPECT_EQ(ReadSetting(kSettingRememberPassword), L"1");
    EXPECT_EQ(ReadSetting(kSettingAutoLogin), L"1");
    // The Run value is the program's own path in quotes.
    EXPECT_EQ(RunEntry(), L"\"" + OwnExecutable() + L"\"");
}

TEST_F(SettingsWindowTest, ResetShowsTheDefaultsAndOnlyOkStoresThem)
{
    WriteSetting(kSettingCloseToTray, L"1");
    WriteSetting(kSettingOpenRun, L"1");
    WriteSetting(kSettingRememberPassword, L"1");
    WriteSetting(kSettingAutoLogin, L"1");
    // SetAutoStart puts a Run entry in place so the test can show that closing the window keeps it
    // and "ok" after a reset removes it.
    SetAutoStart();

    // Reset, then the close button: nothing stored changes.
    CSettingWnd* window = Open(0);
    Click(window, L"reset");
    EXPECT_FALSE(Selected(window, L"runopt"));
    EXPECT_TRUE(Selected(window, L"notsoft"));
    EXPECT_FALSE(Selected(window, L"Minsoft"));
    EXPECT_FALSE(Selected(window, L"remepwdopt"));
    EXPECT_FALSE(Selected(window, L"autologinopt"));
    Screenshot(L"settings_page0_after_reset");
    // Closing the window without "ok" must leave both config.ini and the Run key as they were.
    Click(window, L"closebtn");
    PumpMessagesFor(100);
    EXPECT_FALSE(IsWindow(window_));
    EXPECT_EQ(ReadSetting(kSettingOpenRun), L"1");
    EXPECT_EQ(ReadSetting(kSettingAutoLogin), L"1");
    EXPECT_NE(RunEntry(), L"<absent>");

    // Reset, then ok: every option "0" and the Run entry removed, as "open_run" was "1".
    window = Open(0);
    Click(window, L"reset");
    Click(window, L"ok");
    for (const SettingKey& key : {kSettingCloseToTray, kSettingOpenRun, kSettingRememberPassword, kSettingAutoLogin})
        EXPECT_EQ(ReadSetting(key), L"0") << WideToUtf8(key.name);
    EXPECT_EQ(RunEntry(), L"<absent>");
}

TEST_F(SettingsWindowTest, OptionsThatCannotBeWrittenKeepTheWindowOpenWithAMessage)
{
    // The window must report the failed write instead of closing.
    ASSERT_TRUE(CreateDirectoryW(GetSettingsFilePath().c_str(), nullptr)); // config.ini cannot be a file now
    MessageBoxAnswerer answerer;
    CSettingWnd* window = Open(0);
    Click(window, L"runopt");
    // Posted because the failed save opens a message box.
    Click(window, L"ok", true);
    const auto seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, kNoticeCaption);
    EXPECT_EQ(seen[0].text, kOptionsNotSaved);
    EXPECT_TRUE(IsWindow(window_)) << "the choices are still on screen";
    // The Run entry is written only after the options were stored, so a failed save leaves it
    // absent.
    EXPECT_EQ(RunEntry(), L"<absent>") << "autostart follows only an option that was stored";
}

TEST_F(SettingsWindowTest, TheLogViewHoldsTheConnectionLogAndCopiesIt)
{
    WriteConnLog(L"连接节点：香港 01");
    WriteConnLog(L"连接模式：模式三");
    WriteConnLog(L"Sat Dec 12 20:49:01 2026 OpenVPN 2.4.9 x86_64-w64-mingw32");
    WriteConnLog(L"连续与远程通讯不稳定 1 次");
    WriteConnLog(L"已修正上次通讯的不稳定！");
    // The expected text is taken from the bytes WriteConnLog actually wrote, so the test does not
    // rely on how it formats a line.
    const std::string bytes = ReadFileBytes(GetConnLogPath());
    ASSERT_FALSE(bytes.empty());

    CSettingWnd* window = Open(1);
    // The view shows the file decoded from the ANSI code page, the same conversion AnsiToWide
    // does.
    EXPECT_EQ(Text(window, L"view_richedit"), AnsiToWide(bytes));
    EXPECT_FALSE(Visible(window, L"PasteLogLabel"));
    Screenshot(L"settings_page1_log");

    Click(window, L"copybtn");
    EXPECT_TRUE(Visible(window, L"PasteLogLabel"));
    EXPECT_EQ(ClipboardText(), bytes) << "the clipboard holds the log in the ANSI code page";
    Screenshot(L"settings_page1_log_copied");
}

TEST_F(SettingsWindowTest, AMissingLogShowsNothingAndCopiesNothing)
{
    CSettingWnd* window = Open(1);
    // With no log file the view is empty and copying still shows the "copied" label.
    EXPECT_EQ(Text(window, L"view_richedit"), L"");
    Click(window, L"copybtn");
    EXPECT_TRUE(Visible(window, L"PasteLogLabel"));
    EXPECT_EQ(ClipboardText(), "");
}

TEST_F(SettingsWindowTest, ATenMegabyteLogIsShownAndCopiedWhole)
{
    const std::string line = WideToAnsi(L"[2026/12/12 20:49:01] 连接节点：香港 01 OpenVPN 输出的一行\r\n");
    {
        std::ofstream log(GetConnLogPath().c_str(), std::ios::binary);
        // Whole lines are written until at least 10 MiB is reached, so the file can be up to one
        // line longer than that.
        for (size_t written = 0; written < 10u * 1024 * 1024; written += line.size()) log << line;
    }
    const std::string bytes = ReadFileBytes(GetConnLogPath());
    // The open time is only printed; the test asserts lengths, not speed.
    const auto start = std::chrono::steady_clock::now();
    CSettingWnd* window = Open(1);
    const auto opened = std::chrono::steady_clock::now();
    // Only lengths are compared, which keeps a failure message small for a 10 MB text.
    EXPECT_EQ(Text(window, L"view_richedit").size(), AnsiToWide(bytes).size());
    Click(window, L"copybtn");
    EXPECT_EQ(ClipboardText().size(), bytes.size());
    std::cout << "10 MB log: window open and shown in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(opened - start).count() << " ms\n";
}

TEST_F(SettingsWindowTest, DriverButtonsRunTheInstallerAndShowItsResult)
{
    struct Case
    {
        const char* what;
        bool installedBefore;
        const wchar_t* button;
        const char* output;
        bool installedAfter;
        const wchar_t* tip;
        const wchar_t* label;
    };
    // Each case gives the adapter list before and after the click, the button to press, what the
    // tapinstall double prints, and the tip and label the window must then show.
    const Case cases[] = {
        {"install succeeds", false, L"InstallNetCardBtn", "Drivers installed successfully.\n", true, kDriverInstalled,
         kDriverLabelInstalled},
        {"install fails", false, L"InstallNetCardBtn", "tapinstall.exe failed.\n", false, kDriverInstallFailed,
         kDriverLabelMissing},
        {"remove succeeds", true, L"UnInstallNetCardBtn", "1 device(s) were removed.\n", false, kDriverRemoved,
         kDriverLabelMissing},
        {"remove finds nothing", true, L"UnInstallNetCardBtn", "No devices were removed.\n", true, kDriverRemoveFailed,
         kDriverLabelInstalled},
    };
    const NetworkAdapter tap = Adapter(9, kAdapterTypeEthernet, L"TAP-Windows Adapter V9");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is reset for every case so the previous case's TAP adapter does not carry over.
        adapters_.adapters = {Adapter(2, kAdapterTypeEthernet, L"Realtek PCIe GbE Family Controller")};
        if (c.installedBefore) adapters_.adapters.push_back(tap);
        CSettingWnd* window = Open(2);
        EXPECT_EQ(Visible(window, L"InstallNetCardBtn"), !c.installedBefore);
        EXPECT_EQ(Visible(window, L"UnInstallNetCardBtn"), c.installedBefore);
        if (c.installedBefore) Screenshot(L"settings_page2_driver_installed");

        // The output is set before the click, and Outcome also deletes the calls file, so WasRun
        // below reflects only this click.
        omode_.Outcome(L"tapinstall", c.output);
        // What the driver installer does to the system, as the adapter list will show it afterwards.
        adapters_.adapters.resize(1);
        if (c.installedAfter) adapters_.adapters.push_back(tap);
        Click(window, c.button);
        EXPECT_TRUE(omode_.WasRun(L"tapinstall"));
        EXPECT_EQ(Text(window, L"InstallNetCardLabel_tip"), c.tip);
        EXPECT_EQ(Text(window, L"InstallNetCardLabel"), c.label);
        // The buttons are expected to follow the adapter list after the click rather than the
        // installer's message. For example, "remove finds nothing" still shows the remove button
        // because the TAP adapter is still listed.
        EXPECT_EQ(Visible(window, L"UnInstallNetCardBtn"), c.installedAfter);
        EXPECT_EQ(Visible(window, L"InstallNetCardBtn"), !c.installedAfter);
        DestroyWindow(window_);
        PumpMessagesFor(50);
    }
}

TEST_F(SettingsWindowTest, CertificateButtonsNeedModeFourAndShowTheToolsResult)
{
    struct Case
    {
        const char* what;
        bool capable;
        const wchar_t* button;
        const char* output;
        const wchar_t* tip;
    };
    const Case cases[] = {
        {"install", true, L"InstallCerBtn", "O=ordanetix, CN=Kavo Root\n", kCertificateInstalled},
        {"install refused", true, L"InstallCerBtn", "CertUtil: -addstore command FAILED: DecodeFile\n",
         kCertificateInstallFailed},
        {"delete", true, L"UnInstallCerBtn", "Deleting Certificate 0\n", kCertificateDeleted},
        {"install without mode four", false, L"InstallCerBtn", "O=ordanetix\n", kModeFourUnsupported},
        {"delete without mode four", false, L"UnInstallCerBtn", "", kModeFourUnsupported},
    };
    // A single window serves every case, so each click must refresh the tip on its own.
    CSettingWnd* window = Open(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The window must read the owner's capability again on each click, since the flag changes
        // between cases on the same window.
        owner_.ikev2Capable = c.capable;
        omode_.Outcome(L"certutil", c.output);
        Click(window, c.button);
        // Without mode four the tool is never started, and the tip reports the missing support
        // instead.
        EXPECT_EQ(omode_.WasRun(L"certutil"), c.capable);
        EXPECT_EQ(Text(window, L"InstallCerLabel_tip"), c.tip);
    }
    owner_.ikev2Capable = true;
    // A final successful install leaves the page in the state that is saved for the screenshot.
    omode_.Outcome(L"certutil", "O=ordanetix\n");
    Click(window, L"InstallCerBtn");
    Screenshot(L"settings_page2_certificate_installed");
}

TEST_F(SettingsWindowTest, TheL2tpRepairSetsTheRegistryValueOnceAndSaysWhenItCannot)
{
    // Without the RasMan parameters key (or without the rights to write it) nothing is repaired.
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kRasManKey);
    CSettingWnd* window = Open(2);
    Click(window, L"xfmodetwoBtn");
    EXPECT_EQ(Text(window, L"xfLabel_tip"), kL2tpRepairFailed);

    HKEY key = nullptr;
    // Creating the empty key is enough for the next repair to be able to write its value.
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRasManKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    Click(window, L"xfmodetwoBtn");
    EXPECT_EQ(Text(window, L"xfLabel_tip"), kL2tpRepaired);
    // After the repair, ProhibitIpSec reads 1.
    EXPECT_EQ(ReadProhibitIpSec(), 1u);
    Screenshot(L"settings_page2_repairs");
    // A third click finds the value already set and reports that no repair is needed.
    Click(window, L"xfmodetwoBtn");
    EXPECT_EQ(Text(window, L"xfLabel_tip"), kL2tpNotNeeded);
}

TEST_F(SettingsWindowTest, TheServiceRepairWritesItsScriptAndOpensAConsole)
{
    const std::wstring script = GetRepairScriptPath();
    DeleteFileW(script.c_str());
    // An autostarted client runs in the system folder: the script still belongs in the data folder.
    wchar_t systemFolder[MAX_PATH];
    GetSystemDirectoryW(systemFolder, MAX_PATH);
    wchar_t previousFolder[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previousFolder);
    ASSERT_TRUE(SetCurrentDirectoryW(systemFolder));
    // Even with the system folder as the working directory, the script must end up at
    // GetRepairScriptPath.
    CSettingWnd* window = Open(2);
    Click(window, L"xfmodeallBtn");
    // The repair opens a console; it and its children are ended so they do not outlive the test.
    EndChildProcessesOf(GetCurrentProcessId());
    SetCurrentDirectoryW(previousFolder);

    std::vector<std::string> lines;
    std::istringstream text(ReadFileBytes(script));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // The script is expected to have exactly 25 lines; the first line and the last three are
    // checked.
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines.front(), WideToAnsi(L"@echo Windows系统VPN关键系统服务项开启...."));
    EXPECT_EQ(lines[22], WideToAnsi(L"@echo 操作完成，建议重启电脑！"));
    EXPECT_EQ(lines[23], "pause ");
    EXPECT_EQ(lines[24], "exit");
    EXPECT_EQ(Text(window, L"xfLabel_tip"), L"") << "a started repair shows no failure";
}

TEST_F(SettingsWindowTest, AServiceRepairThatCannotWriteItsScriptSaysSo)
{
    DeleteFileW(GetRepairScriptPath().c_str());
    // A folder at the script's path makes writing the script fail.
    ASSERT_TRUE(CreateDirectoryW(GetRepairScriptPath().c_str(), nullptr));
    CSettingWnd* window = Open(2);
    Click(window, L"xfmodeallBtn");
    EndChildProcessesOf(GetCurrentProcessId());
    EXPECT_EQ(Text(window, L"xfLabel_tip"), kServiceRepairFailed);
}

TEST_F(SettingsWindowTest, TheDnsPageOffersRealAdaptersAndSetsTheChosenOne)
{
    // Of these four, only indexes 2 and 5 are expected in the list: the type-24 loopback and the
    // TAP adapter are left out. The wireless adapter has no connection name and is shown by its
    // description.
    adapters_.adapters = {
        Adapter(2, kAdapterTypeEthernet, L"Realtek PCIe GbE Family Controller", L"以太网"),
        Adapter(3, 24, L"Software Loopback Interface 1", L"Loopback"),
        Adapter(4, kAdapterTypeEthernet, L"TAP-Win32 Adapter V9", L"本地连接 2"),
        Adapter(5, kAdapterTypeWireless, L"Intel(R) Wi-Fi 6 AX201 160MHz"),
    };
    MessageBoxAnswerer answerer;
    CSettingWnd* window = Open(3);
    auto* list = static_cast<CContainerUI*>(Control(window, L"wangka")->GetInterface(L"Container"));
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(std::wstring(list->GetItemAt(0)->GetText().GetData()), L"以太网");
    // Each item's tag holds the adapter index that the DNS change is applied to.
    EXPECT_EQ(list->GetItemAt(0)->GetTag(), 2u);
    EXPECT_EQ(std::wstring(list->GetItemAt(1)->GetText().GetData()), L"Intel(R) Wi-Fi 6 AX201 160MHz");
    EXPECT_EQ(list->GetItemAt(1)->GetTag(), 5u);
    // By default the first adapter and the first DNS choice are selected.
    EXPECT_EQ(SelectedComboText(Control(window, L"wangka")), L"以太网");
    EXPECT_EQ(SelectedComboText(Control(window, L"dnslist1")), L"自动获取");
    Screenshot(L"settings_page3_dns");

    // The first click uses the defaults and gives the dhcp command for the first adapter.
    Click(window, L"setdnsBtn", true);
    SelectComboItem(Control(window, L"wangka"), 1);
    SelectComboItem(Control(window, L"dnslist1"), 2);
    // The second click uses adapter item 1 and DNS item 2, which gives a static command carrying
    // item 2's address.
    Click(window, L"setdnsBtn", true);
    ASSERT_EQ(tools_.dnsCommands.size(), 2u);
    EXPECT_EQ(tools_.dnsCommands[0], L"cmd /c netsh interface ip set dns \"以太网\" source=dhcp");
    EXPECT_EQ(tools_.dnsCommands[1],
              L"cmd /c netsh interface ip set dns \"Intel(R) Wi-Fi 6 AX201 160MHz\" source=static addr=223.5.5.5");
    const auto seen = answerer.Seen();
    // Each click opens one box; only the first box's text is checked.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, kNoticeCaption);
    EXPECT_EQ(seen[0].text, kDnsDone);
}

TEST_F(SettingsWindowTest, WithoutAdaptersOrWithAnUnsafeNameNoDnsIsSet)
{
    MessageBoxAnswerer answerer;
    adapters_.adapters = {};
    CSettingWnd* window = Open(3);
    EXPECT_EQ(static_cast<CContainerUI*>(Control(window, L"wangka")->GetInterface(L"Container"))->GetCount(), 0);
    // With no adapter, SetAdapterDns is never called, so no command is recorded.
    Click(window, L"setdnsBtn", true);
    EXPECT_TRUE(tools_.dnsCommands.empty()) << "nothing to run without an adapter";
    DestroyWindow(window_);
    PumpMessagesFor(50);

    // The connection name contains a quote and an ampersand, so AdapterDnsCommandLine refuses it
    // and "" is recorded.
    adapters_.adapters = {Adapter(2, kAdapterTypeEthernet, L"x", L"eth\" & calc & \"")};
    window = Open(3);
    Click(window, L"setdnsBtn", true);
    ASSERT_EQ(tools_.dnsCommands.size(), 1u);
    EXPECT_EQ(tools_.dnsCommands[0], L"") << "the name could break out of the command";
    const auto seen = answerer.Seen();
    // Both refusals, the empty list and the bad name, show the failure box.
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& box : seen) {
        EXPECT_EQ(box.caption, kNoticeCaption);
        EXPECT_EQ(box.text, kDnsFailed);
    }
}

TEST_F(SettingsWindowTest, TheSystemsAdaptersAreListedUnderWine)
{
    // The expected names come from the real system directory, passed through the same
    // AdapterChoices filter.
    const auto expected = AdapterChoices(CreateSystemAdapterDirectory()->Adapters());
    for (const auto& choice : expected)
        std::cout << "adapter " << choice.index << ": " << WideToUtf8(choice.name) << "\n";
    // This constructor takes no tools or adapter directory, so the window uses its own.
    CSettingWnd* window = Show(new CSettingWnd(owner_, 3)); // the window as the client makes it
    auto* list = static_cast<CContainerUI*>(Control(window, L"wangka")->GetInterface(L"Container"));
    ASSERT_EQ(list->GetCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(std::wstring(list->GetItemAt(static_cast<int>(i))->GetText().GetData()), expected[i].name);
        EXPECT_FALSE(expected[i].name.empty());
    }
    Screenshot(L"settings_page3_dns_wine_adapters");
}

} // namespace

namespace {

// What the modal window's user does, from a timer of the test's thread (the modal loop dispatches it):
// look at the window, then close it as its close button would.
struct ModalVisit
{
    HWND parent = nullptr;
    RECT shown = {};
    bool seen = false;
    bool ownerDisabled = false;
    int ticks = 0;
};
// The timer callback has no user argument, so the visit's state is kept in a global that is reset
// at the start of the test.
ModalVisit g_visit;

void CALLBACK VisitModalWindow(HWND, UINT, UINT_PTR timer, DWORD)
{
    // The window is found by the class and title it is created with.
    HWND window = FindWindowW(L"kavo_setting", L"settingui");
    if (window && IsWindowVisible(window)) {
        // The timer is killed first, so the callback cannot run again and post a second close.
        KillTimer(nullptr, timer);
        g_visit.seen = true;
        GetWindowRect(window, &g_visit.shown);
        g_visit.ownerDisabled = !IsWindowEnabled(g_visit.parent);
        // The 1 passed in wParam is the code the test expects RunModal to return.
        PostMessageW(window, WM_CLOSE, 1, 0);
    } else if (++g_visit.ticks > 100) {
        KillTimer(nullptr, timer);
        PostQuitMessage(0); // ends the modal loop: the test fails instead of hanging
    }
}

TEST(SettingsWindowModal, RunsCentredOverItsOwnerAndEndsWithTheCloseCode)
{
    FakeSettingsOwner owner;
    FakeAdapterDirectory adapters;
    // The tools point at the omode folder without creating any doubles; this test never clicks a
    // tool button.
    DnsRecordingTools tools(GetModuleFolder() + L"omode");
    UseProgramFolderForSkins();
    g_visit = ModalVisit{};
    // The owner is 900 pixels wide at x = 0, so a centred 600-pixel window spans 150 to 750, with
    // its centre at 450.
    g_visit.parent = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 900, 600, nullptr, nullptr,
                                     nullptr, nullptr);
    ASSERT_NE(g_visit.parent, nullptr);
    // A thread timer with no window is delivered by whichever message loop runs, here the modal
    // loop inside RunModal.
    SetTimer(nullptr, 0, 100, VisitModalWindow);
    const UINT code = (new CSettingWnd(owner, 0, tools, adapters))->RunModal(g_visit.parent);
    MSG quit;
    // Removes the WM_QUIT that a timeout posted, so it cannot end a later message loop in the same
    // thread.
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    ASSERT_TRUE(g_visit.seen);
    EXPECT_EQ(code, 1u);
    EXPECT_EQ(g_visit.shown.right - g_visit.shown.left, 600);
    EXPECT_EQ(g_visit.shown.bottom - g_visit.shown.top, 440);
    EXPECT_EQ((g_visit.shown.left + g_visit.shown.right) / 2, 450) << "centred over the owner";
    EXPECT_TRUE(g_visit.ownerDisabled) << "modal";
    // The owner must be enabled again once the modal loop has ended.
    EXPECT_TRUE(IsWindowEnabled(g_visit.parent));
    // After RunModal returns, no settings window may remain.
    EXPECT_EQ(FindWindowW(L"kavo_setting", nullptr), nullptr);
    DestroyWindow(g_visit.parent);
}

} // namespace
