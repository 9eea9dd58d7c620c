// zelupdate.exe end to end under Wine and Xvfb: the real program, copied into a scratch install folder,
// against the reference service (started by with_service.sh), with the client played by client_double.exe
// under the client's name. The test reads and clicks the window through the toolkit's automation channel,
// answers the message boxes with their own buttons, and saves a screenshot of every state.
#include "automation_driver.h"
#include "message_boxes.h"
#include "scratch_program.h"
#include "screenshot.h"
#include "stalling_server.h"
#include "test_zip.h"
#include "text_convert.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace {

namespace fs = std::filesystem;

// The class name is used both to find the updater's window and to name that window to the
// automation channel.
constexpr char kWindowClass[] = "ORVEN_WINDOW_UPDATE";
// The upper bound for every wait on a condition, a window or a process exit.
constexpr DWORD kPatienceMs = 30000;

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

void WriteWholeFile(const fs::path& path, const std::string& data) { std::ofstream(path, std::ios::binary) << data; }

// Checks the condition first, then polls every 100 ms. Subtracting DWORD tick counts keeps the
// elapsed time right even when GetTickCount wraps. Returns false once ms have passed.
bool WaitFor(const std::function<bool()>& condition, DWORD ms = kPatienceMs)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > ms) return false;
        Sleep(100);
    }
    return true;
}

std::string ReadWholeFile(const fs::path& path) { return ReadFileBytes(path.wstring()); }

// Compares each snapshot entry's executable name in full and without regard to case, and returns
// the matching process ids.
std::vector<DWORD> ProcessesNamed(const std::wstring& name)
{
    std::vector<DWORD> found;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (lstrcmpiW(entry.szExeFile, name.c_str()) == 0) found.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return found;
}

// Processes that cannot be opened are skipped. Each opened one gets up to 5 s to end after
// TerminateProcess.
void TerminateAllNamed(const std::wstring& name)
{
    for (DWORD id : ProcessesNamed(name)) {
        HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
        if (process == nullptr) continue;
        TerminateProcess(process, 0);
        WaitForSingleObject(process, 5000);
        CloseHandle(process);
    }
}

// CreateProcessW needs a writable command line, hence the copy. The working folder is the
// program's own, so relative names such as kavo.exe resolve in the install folder. The thread
// handle is closed at once; the caller owns the returned process handle, and the result is nullptr
// when the process cannot start.
HANDLE StartProcess(const fs::path& program, const std::wstring& commandLine)
{
    std::wstring line = commandLine;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        program.parent_path().c_str(), &startup, &started))
        return nullptr;
    CloseHandle(started.hThread);
    return started.hProcess;
}

// A message box of the process, if it shows one: its handle, caption and text.
struct MessageBoxSeen
{
    HWND window = nullptr;
    std::wstring caption, text;
};

// Looks only at the first visible box of the process; with none showing, the result has a null
// window.
MessageBoxSeen FindMessageBox(DWORD processId)
{
    const std::vector<HWND> boxes = VisibleMessageBoxes(processId);
    if (boxes.empty()) return {};
    const SeenMessageBox seen = ReadMessageBox(boxes.front());
    return {boxes.front(), seen.caption, seen.text};
}

class UpdaterWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        base_ = Environment("KAVO_SERVICE_BASE");
        ASSERT_FALSE(base_.empty()) << "run through with_service.sh";
        packages_ = fs::path("Z:" + Environment("KAVO_SERVICE_FOLDER")) / "packages";
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Each test gets its own install folder named after the test, emptied first.
        install_ = fs::temp_directory_path() / ("zelupdate-" + name);
        fs::remove_all(install_);
        fs::create_directories(install_);
        const fs::path bin = fs::path(TestProgramFolder());
        // The test-only automation module beside ZelUI.dll switches the channel on.
        for (const char* file : {"zelupdate.exe", "ZelUI.dll", "ZelUIAutomation.dll", "libgcc_s_seh-1.dll",
                                 "libstdc++-6.dll", "libwinpthread-1.dll"})
            fs::copy_file(bin / file, install_ / file);
        // The client double is copied under the client's executable name, so the updater finds it
        // under the name it expects.
        fs::copy_file(bin / "client_double.exe", install_ / "kavo.exe");
        portFile_ = install_ / "zelupdate-automation.port";
    }

    void TearDown() override
    {
        // Kills an updater that is still running, then any client or updater left over, including
        // clients the updater restarted, before the folder is removed.
        if (updater_ != nullptr) {
            TerminateProcess(updater_, 1);
            WaitForSingleObject(updater_, 5000);
            CloseHandle(updater_);
        }
        TerminateAllNamed(L"kavo.exe");
        TerminateAllNamed(L"zelupdate.exe");
        fs::remove_all(install_);
    }

    // The client's own command line: product, current version, client executable, description URL, "1".
    HANDLE StartUpdater(const std::string& currentVersion, const std::string& descriptionUrl)
    {
        // For example "zelupdate.exe Kavo 4.6 kavo.exe <url> 1".
        const std::wstring line =
            L"zelupdate.exe Kavo " + AnsiToWide(currentVersion) + L" kavo.exe " + AnsiToWide(descriptionUrl) + L" 1";
        return StartProcess(install_ / "zelupdate.exe", line);
    }
    void StartAndDrive(const std::string& currentVersion, const std::string& descriptionUrl)
    {
        // Removes the previous port file so the wait only accepts this run's port. It waits for a
        // non-empty file because one that exists but is still empty has no port in it yet.
        fs::remove(portFile_);
        updater_ = StartUpdater(currentVersion, descriptionUrl);
        ASSERT_NE(updater_, nullptr);
        ASSERT_TRUE(WaitFor([&] { return fs::exists(portFile_) && fs::file_size(portFile_) > 0; }))
            << "the updater opened no window";
        driver_ = std::make_unique<AutomationDriver>();
        // The port file's content is parsed as a decimal port number.
        ASSERT_TRUE(driver_->Connect(static_cast<unsigned short>(std::stoi(ReadWholeFile(portFile_)))));
    }

    HWND Window() const
    {
        HWND window = FindWindowA(kWindowClass, nullptr);
        // Gives nullptr for a window of that class that exists but is hidden.
        return window != nullptr && IsWindowVisible(window) ? window : nullptr;
    }
    // Compares names in UTF-8, and gives "<missing>" when no control has that name, which differs
    // from a control whose text is empty.
    std::wstring Text(const std::string& control)
    {
        for (const ZelUI::AutomationControl& found : driver_->Controls(kWindowClass))
            if (WideToUtf8(found.name) == control) return found.text;
        return L"<missing>";
    }
    ::testing::AssertionResult WaitForText(const std::string& control, const std::wstring& text)
    {
        std::wstring seen;
        // Keeps the last text seen, so a timeout reports what the control showed instead.
        if (WaitFor([&] { return (seen = Text(control)) == text; })) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << control << " still shows \"" << WideToUtf8(seen) << "\"";
    }
    MessageBoxSeen WaitForMessageBox()
    {
        MessageBoxSeen seen;
        // After the wait runs out the result has a null window, which callers check.
        WaitFor([&] { return (seen = FindMessageBox(GetProcessId(updater_))).window != nullptr; });
        PumpMessagesFor(300); // let it paint before anyone looks
        return seen;
    }
    void Answer(const MessageBoxSeen& box, int button)
    {
        // Clicks the button whose dialog id is given (IDYES, IDNO or IDOK), then waits for the box
        // to close.
        SendMessageW(GetDlgItem(box.window, button), BM_CLICK, 0, 0);
        WaitFor([&] { return !IsWindow(box.window); });
    }
    void Screenshot(const std::wstring& name)
    {
        HWND window = Window();
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(SaveWindowScreenshot(window, name).empty());
    }
    DWORD WaitForExit()
    {
        // The exit code stays 99 if it cannot be read. Clearing updater_ keeps TearDown from
        // terminating the process again.
        EXPECT_EQ(WaitForSingleObject(updater_, kPatienceMs), WAIT_OBJECT_0);
        DWORD code = 99;
        GetExitCodeProcess(updater_, &code);
        CloseHandle(updater_);
        updater_ = nullptr;
        return code;
    }

    HANDLE StartClient() { return StartProcess(install_ / "kavo.exe", L"kavo.exe"); }
    int ClientStarts()
    {
        // Counts every "started" in client-starts.log; searching again from at + 1 counts each
        // occurrence once.
        const std::string log = ReadWholeFile(install_ / "client-starts.log");
        int starts = 0;
        for (std::size_t at = log.find("started"); at != std::string::npos; at = log.find("started", at + 1)) ++starts;
        return starts;
    }

    std::string Description(const std::string& name, const std::string& text)
    {
        // Writes the description into the service's packages folder and returns the URL that
        // serves it.
        WriteWholeFile(packages_ / name, text);
        return base_ + "/packages/" + name;
    }
    std::string ServiceDescription() const { return base_ + "/client.php?p=apipc&t=updateini"; }
    void SetFaults(const std::string& rules) { WriteWholeFile(packages_.parent_path() / "faults.txt", rules); }

    // The release the service offers (softver 4.7, package kavo-4.7.zip): a new client and its files.
    void OfferRelease(std::vector<kavo::updater::testing::ZipEntry> files)
    {
        // The release always includes the client double as kavo.exe, so the unpacked client can be
        // started again afterwards.
        files.push_back({"kavo.exe", ReadWholeFile(fs::path(TestProgramFolder()) / "client_double.exe")});
        kavo::updater::testing::WriteZip((packages_ / "kavo-4.7.zip").string(), files);
    }

    std::string base_;
    fs::path packages_, install_, portFile_;
    HANDLE updater_ = nullptr;
    std::unique_ptr<AutomationDriver> driver_;
};

TEST_F(UpdaterWindowTest, TooFewArgumentsEndSilently)
{
    // Both command lines have fewer than the five arguments; each must end with code 0 without
    // writing a port file.
    for (const std::wstring line : {L"zelupdate.exe", L"zelupdate.exe Kavo 4.6 kavo.exe"}) {
        updater_ = StartProcess(install_ / "zelupdate.exe", line);
        ASSERT_NE(updater_, nullptr);
        EXPECT_EQ(WaitForExit(), 0u);
        EXPECT_FALSE(fs::exists(portFile_)) << "no window may open";
    }
}

TEST_F(UpdaterWindowTest, AlreadyNewestLeavesTheClientAlone)
{
    // Versions are shown with two decimals: "4.600000" shows as 4.60 and "1.0" as 1.00. A
    // description with no VERSION, or garbage, counts as already newest.
    const struct
    {
        const char* screenshot;
        std::string current, description;
        std::wstring shown;
    } cases[] = {
        {"updater_newest_equal", "4.7", ServiceDescription(), L"当前版本4.70 已经是最新版，无需更新！"},
        {"updater_newest_long_version", "4.600000", Description("v46.ini", "[SoftMain]\r\nVERSION=4.6\r\n"),
         L"当前版本4.60 已经是最新版，无需更新！"},
        {"updater_newest_missing_version", "1.0", Description("nover.ini", "[SoftMain]\r\nZIPURL=\r\n"),
         L"当前版本1.00 已经是最新版，无需更新！"},
        // Garbage reads as no VERSION at all: nothing is stopped, nothing downloaded.
        {"updater_newest_garbage", "4.6", Description("garbage.ini", "\x89PNG\r\n]]][[[=\x01\x02 VERSION\n"),
         L"当前版本4.60 已经是最新版，无需更新！"},
    };
    // One client runs throughout, and it must still be running after all four updater runs.
    HANDLE client = StartClient();
    for (const auto& c : cases) {
        StartAndDrive(c.current, c.description);
        ASSERT_TRUE(WaitForText("bfbtxt2", c.shown)) << c.screenshot;
        EXPECT_EQ(Text("Btn_Third"), L"关 闭");
        EXPECT_EQ(Text("TextTitle"), L"Kavo在线升级");
        Screenshot(Utf8ToWide(c.screenshot));
        ASSERT_TRUE(driver_->Click(kWindowClass, "Btn_Third"));
        EXPECT_EQ(WaitForExit(), 0u);
    }
    EXPECT_EQ(WaitForSingleObject(client, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the client must keep running";
    CloseHandle(client);
}

TEST_F(UpdaterWindowTest, FullUpgradeStopsTheClientUnpacksAndStartsItAgain)
{
    OfferRelease({{"readme.txt", "新版本 4.7"}, {"data/", ""}, {"data/routes.txt", "10.0.0.0/8"}});
    HANDLE client = StartClient();
    // Waits for the first start record, so a count of 2 later can only come from the updater
    // starting the client again.
    ASSERT_TRUE(WaitFor([&] { return ClientStarts() == 1; }));

    StartAndDrive("4.6", ServiceDescription());
    ASSERT_TRUE(WaitForText("Btn_Third", L"运行加速器"));
    EXPECT_EQ(Text("bfbtxt2"), L"软件已经完成升级！");
    EXPECT_EQ(Text("bfbtxt"), L"100%");
    Screenshot(L"updater_upgraded");
    // A signalled handle means the running client was stopped during the upgrade.
    EXPECT_EQ(WaitForSingleObject(client, 0), WAIT_OBJECT_0) << "the running client was stopped";
    CloseHandle(client);
    EXPECT_EQ(ReadWholeFile(install_ / "readme.txt"), "新版本 4.7");
    EXPECT_EQ(ReadWholeFile(install_ / "data" / "routes.txt"), "10.0.0.0/8");

    ASSERT_TRUE(driver_->Click(kWindowClass, "Btn_Third"));
    EXPECT_EQ(WaitForExit(), 0u);
    EXPECT_TRUE(WaitFor([&] { return ClientStarts() == 2; })) << "运行加速器 starts the client again";
    EXPECT_EQ(ProcessesNamed(L"kavo.exe").size(), 1u);
}

TEST_F(UpdaterWindowTest, AHeldFileAsksToStopTheClientNoThenRetryThenYes)
{
    OfferRelease({{"client.dat", "new data"}, {"readme.txt", "4.7"}});
    // The 2.5 s delay on the package gives time to start the client after the updater has done its
    // own stop.
    SetFaults("* package delay 2500\n"); // time to start the client after the updater's own stop
    StartAndDrive("4.6", ServiceDescription());
    ASSERT_TRUE(WaitFor([&] { return Window() != nullptr; }));
    HANDLE client = StartClient();
    ASSERT_TRUE(WaitFor([&] { return ClientStarts() == 1; }));

    MessageBoxSeen question = WaitForMessageBox();
    ASSERT_NE(question.window, nullptr);
    EXPECT_EQ(question.caption, L"温馨提示");
    EXPECT_EQ(question.text, L"检测到软件正在运行，是否强制关闭软件后继续！");
    EXPECT_FALSE(SaveScreenScreenshot(L"updater_client_running_question").empty());
    Answer(question, IDNO);
    ASSERT_TRUE(WaitForText("Btn_Third", L"重新升级"));
    EXPECT_EQ(Text("bfbtxt2"), L"升级软件失败！");
    EXPECT_EQ(Text("bfbtxt"), L"0%");
    Screenshot(L"updater_failed_retry");
    // Answering No leaves the client running and the upgrade marked as failed.
    EXPECT_EQ(WaitForSingleObject(client, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    // Retry fetches and unpacks again, finds the held file again and asks again; Yes stops the
    // client and finishes.
    ASSERT_TRUE(driver_->Click(kWindowClass, "Btn_Third"));
    question = WaitForMessageBox();
    ASSERT_NE(question.window, nullptr) << "the package is fetched and unpacked again, and stops again";
    Answer(question, IDYES);
    ASSERT_TRUE(WaitForText("Btn_Third", L"运行加速器"));
    EXPECT_EQ(WaitForSingleObject(client, 0), WAIT_OBJECT_0);
    CloseHandle(client);
    EXPECT_EQ(ReadWholeFile(install_ / "client.dat"), "new data");
    Screenshot(L"updater_upgraded_after_stop");
    SetFaults("");
}

TEST_F(UpdaterWindowTest, CancelDuringAStalledDownloadAsksAndEnds)
{
    // 1<<20 = 1048576 bytes shows as 1024.00KB and 100<<10 = 102400 bytes as 100.00KB.
    // 102400*100/1048576 is 9.77, and the expected "9%" shows that the fraction is cut, not
    // rounded.
    StallingServer stalling(1 << 20, 100 << 10); // exactly 1 MB still reads 1024.00KB
    const fs::path package = fs::temp_directory_path() / "kavo-4.7.zip";
    fs::remove(package);
    StartAndDrive("4.6", Description("stall.ini",
                                     "[SoftMain]\r\nVERSION=4.7\r\nZIPURL=" + stalling.Url("/kavo-4.7.zip") + "\r\n"));
    ASSERT_TRUE(WaitForText("bfbtxt2", L"正在下载升级包，已下载：100.00KB/1024.00KB"));
    EXPECT_EQ(Text("bfbtxt"), L"9%");
    EXPECT_EQ(Text("Btn_Third"), L"取 消");
    Screenshot(L"updater_downloading");

    ASSERT_TRUE(driver_->Click(kWindowClass, "Btn_Third"));
    MessageBoxSeen question = WaitForMessageBox();
    EXPECT_EQ(question.text, L"正在升级软件，确定退出吗？");
    EXPECT_EQ(question.caption, L"温馨提示");
    EXPECT_FALSE(SaveScreenScreenshot(L"updater_really_quit").empty());
    Answer(question, IDNO);
    // After No the updater must still be running a second later.
    EXPECT_EQ(WaitForSingleObject(updater_, 1000), static_cast<DWORD>(WAIT_TIMEOUT)) << "No lets the work go on";

    ASSERT_TRUE(driver_->Click(kWindowClass, "closebtn"));
    question = WaitForMessageBox();
    EXPECT_EQ(question.text, L"正在升级软件，确定退出吗？");
    Answer(question, IDYES);
    EXPECT_EQ(WaitForExit(), 0u) << "the stalled download is cancelled, not waited out";
    // Yes must end the updater despite the stalled connection, and the package path in the temp
    // folder must not exist.
    EXPECT_FALSE(fs::exists(package)) << "a cut download never takes the package's name";
}

TEST_F(UpdaterWindowTest, ASecondUpdaterRestoresTheFirstWindow)
{
    StartAndDrive("4.7", ServiceDescription());
    ASSERT_TRUE(WaitForText("Btn_Third", L"关 闭"));
    HWND first = Window();
    ShowWindow(first, SW_MINIMIZE);
    ASSERT_TRUE(WaitFor([&] { return IsIconic(first) != FALSE; }));

    // The second updater must end with code 0 and bring back the minimised first window.
    HANDLE second = StartUpdater("4.7", ServiceDescription());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(WaitForSingleObject(second, kPatienceMs), WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeProcess(second, &code);
    CloseHandle(second);
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(WaitFor([&] { return !IsIconic(first); })) << "the first window is restored";
    Screenshot(L"updater_restored_by_second");
}

TEST_F(UpdaterWindowTest, AFailedPackageDownloadInstallsNothingAndEnds)
{
    OfferRelease({{"readme.txt", "swapped"}});
    const struct
    {
        const char* screenshot;
        std::string description;
    } cases[] = {
        {"updater_download_error",
         Description("bad-digest.ini", "[SoftMain]\r\nVERSION=4.7\r\nZIPURL=" + base_ +
                                           "/packages/kavo-4.7.zip\r\nSHA256=" + std::string(64, '0') + "\r\n")},
        {"updater_download_error_no_url", Description("no-url.ini", "[SoftMain]\r\nVERSION=4.7\r\nZIPURL=\r\n")},
    };
    for (const auto& c : cases) {
        HANDLE client = StartClient();
        StartAndDrive("4.6", c.description);
        MessageBoxSeen error = WaitForMessageBox();
        EXPECT_EQ(error.caption, L"错误提示") << c.screenshot;
        EXPECT_EQ(error.text, L"下载文件时出错！请检查网络后重试！") << c.screenshot;
        EXPECT_FALSE(SaveScreenScreenshot(Utf8ToWide(c.screenshot)).empty());
        Answer(error, IDOK);
        EXPECT_EQ(WaitForExit(), 0u);
        EXPECT_FALSE(fs::exists(install_ / "readme.txt")) << c.screenshot;
        // The client is stopped even though the download then fails.
        EXPECT_EQ(WaitForSingleObject(client, 0), WAIT_OBJECT_0) << "a newer version stops the client first";
        CloseHandle(client);
    }
}

TEST_F(UpdaterWindowTest, AHostilePackageStopsWithoutWritingOutside)
{
    // The "../" entry in the package would land in install_'s parent folder.
    const fs::path outside = install_.parent_path() / "zelupdate-outside.txt";
    fs::remove(outside);
    OfferRelease({{"readme.txt", "4.7"}, {"../zelupdate-outside.txt", "evil"}});
    StartAndDrive("4.6", ServiceDescription());
    ASSERT_TRUE(WaitForText("Btn_Third", L"重新升级"));
    EXPECT_EQ(Text("bfbtxt2"), L"升级软件失败！");
    Screenshot(L"updater_package_rejected");
    EXPECT_FALSE(fs::exists(outside));
    // Rejecting the package must not bring up the question about stopping the client.
    EXPECT_FALSE(FindMessageBox(GetProcessId(updater_)).window) << "no offer to stop a client that is not to blame";
    ASSERT_TRUE(driver_->Click(kWindowClass, "closebtn"));
    EXPECT_EQ(WaitForExit(), 0u);
}

TEST_F(UpdaterWindowTest, AnUnreachableOrOversizedDescriptionSaysSoAndEnds)
{
    // A description of 1 MB, well past any real one, is refused like one that cannot be fetched.
    const std::string huge = "[SoftMain]\r\nVERSION=4.7\r\n" + std::string(1 << 20, ';');
    const struct
    {
        const wchar_t* screenshot;
        std::string url;
    } cases[] = {
        {L"updater_start_error", base_ + "/packages/no-such.ini"},
        {L"updater_start_error_oversized", Description("huge.ini", huge)},
    };
    for (const auto& c : cases) {
        updater_ = StartUpdater("4.6", c.url);
        ASSERT_NE(updater_, nullptr);
        MessageBoxSeen error = WaitForMessageBox();
        EXPECT_EQ(error.caption, L"错误提示") << c.url;
        EXPECT_EQ(error.text, L"启动更新时出错！请检查网络后重试！") << c.url;
        EXPECT_FALSE(SaveScreenScreenshot(c.screenshot).empty());
        Answer(error, IDOK);
        EXPECT_EQ(WaitForExit(), 0u);
    }
}

} // namespace
