/*
 * Drives the updater window. InitWindow downloads the description, decides whether an upgrade is
 * due, stops the client and starts a worker thread. The worker uses a WorkerState held by
 * shared_ptr, posts progress and its final outcome to the UI thread, and marks its end so that
 * closing can wait for it. Later states live in the third button's text: cancel, retry, run client
 * or close. Destroying the window stops the worker, and deleting the object posts the quit
 * message.
 */
#include "zelupdate_window.h"

#include "download_engine.h"
#include "download_name.h"
#include "process_control.h"
#include "text_convert.h"
#include "updater_texts.h"

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string_view>

namespace kavo::updater::win32 {
namespace {

using ZelUI::CControlUI;
using ZelUI::CPaintManagerUI;
using ZelUI::CProgressUI;

std::wstring Wide(std::string_view utf8) { return Utf8ToWide(utf8); }

std::string TemporaryFolder()
{
    char buffer[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(MAX_PATH + 1, buffer);
    // A zero return means failure and one above MAX_PATH means the buffer was too short; both give
    // an empty folder, so later paths become bare file names.
    return length == 0 || length > MAX_PATH ? std::string() : std::string(buffer, length);
}

std::string ReadWholeFile(const std::string& path)
{
    // A file that cannot be opened yields empty text, which reads as a description holding only
    // its defaults.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// How long closing waits for a cancelled download to give up before leaving it behind.
constexpr auto kCancelledDownloadGrace = std::chrono::seconds(3);

} // namespace

// What the worker thread uses. Posted closures reach the window only while it exists.
struct CZelupdate::WorkerState
{
    WorkerState(CZelupdate* window, HWND hwnd)
        : upgrade(DownloadFile, [window, hwnd](const ProgressDisplay& display) {
              // Progress is posted rather than shown directly because the controls belong to the
              // window's thread; the closure copies the display so it outlives the worker's call.
              ZelUI::PostToUiThread(hwnd, [window, display] { window->Show(display); });
          })
    {}

    void MarkEnded()
    {
        std::lock_guard<std::mutex> lock(mutex);
        ended = true;
        endedChanged.notify_all();
    }
    // Unpacking is waited for without limit, a download only for the grace period.
    bool WaitUntilEnded()
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The first wait ends at the grace period, at the end, or once unpacking begins; after
        // that only an unpacking is waited for without limit, and a download still running returns
        // false.
        endedChanged.wait_for(lock, kCancelledDownloadGrace, [this] { return ended || installing; });
        endedChanged.wait(lock, [this] { return ended || !installing; });
        return ended;
    }
    void MarkInstalling()
    {
        std::lock_guard<std::mutex> lock(mutex);
        installing = true;
        endedChanged.notify_all();
    }

    UpgradeJob job;
    UpgradeWorker upgrade;
    CancelSignal cancel;
    std::mutex mutex;
    std::condition_variable endedChanged;
    // Both flags are guarded by mutex and cleared by StartWorker before each new thread.
    bool installing = false;
    bool ended = false;
};

CZelupdate::CZelupdate()
    : CXMLWnd(L"zelupdate/Zelupdate.xml"), m_programFolderAnsi(WideToAnsi(m_programFolder.GetData())),
      m_temporaryFolder(TemporaryFolder())
{}

// The window object lives as long as the updater's window; its end is the end of the program.
CZelupdate::~CZelupdate() { PostQuitMessage(0); }

void CZelupdate::SetArguments(const UpdaterArguments& arguments)
{
    m_productName = AnsiToWide(arguments.productName);
    m_currentVersion = arguments.currentVersion;
    m_clientExecutable = AnsiToWide(arguments.clientExecutable);
    m_descriptionUrl = arguments.descriptionUrl;
}

LPCTSTR CZelupdate::GetWindowClassName() const { return L"ORVEN_WINDOW_UPDATE"; }

void CZelupdate::InitWindow()
{
    ShowApplicationIcon();
    ShowTitle();
    UpdateDescription description;
    if (!FetchDescription(description)) {
        ShowError(texts::kStartFailed);
        return;
    }
    if (!IsUpgradeDue(m_currentVersion, description.version)) {
        SetText(L"bfbtxt2", Wide(AlreadyNewestText(m_currentVersion)));
        SetProgress(100);
        SetText(L"Btn_Third", Wide(texts::kButtonClose));
        return;
    }
    // The state exists only once an upgrade is due, and StartWorker and StopWorker rely on it
    // whenever a thread was started.
    m_state = std::make_shared<WorkerState>(this, m_hWnd);
    m_state->job = {description, m_temporaryFolder, m_programFolderAnsi};
    StopProcessByName(m_clientExecutable);
    StartWorker(true);
}

// The picture is the 48-pixel image icon 107 is drawn from, carried beside the icon as a PNG resource,
// so its alpha survives exactly.
void CZelupdate::ShowApplicationIcon()
{
    m_PaintManager.RemoveImage(L"appico");
    if (m_PaintManager.AddImage(L"appico", L"PNG") == nullptr) return;
    if (CControlUI* icon = m_PaintManager.FindControl(L"LabelIcon")) {
        icon->SetBkImage(L"appico");
        icon->Invalidate();
    }
}

void CZelupdate::ShowTitle()
{
    const std::wstring title = m_productName + Wide(texts::kTitleSuffix);
    SetText(L"TextTitle", title);
    SetWindowTextW(m_hWnd, title.c_str());
}

bool CZelupdate::FetchDescription(UpdateDescription& description)
{
    std::string name;
    DownloadRequest request{m_descriptionUrl, m_temporaryFolder};
    request.sizeCap = kUpdateDescriptionCap;
    if (!DownloadFile(request, name)) return false;
    description = ReadUpdateDescription(ReadWholeFile(m_temporaryFolder + name));
    return true;
}

void CZelupdate::StartWorker(bool downloadFirst)
{
    SetText(L"Btn_Third", Wide(texts::kButtonCancel));
    // The worker before has posted its outcome as its very last act, so this join does not wait.
    if (m_worker.joinable()) m_worker.join();
    // While m_busy is set, the close button and the cancel label ask before quitting.
    m_busy = true;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        // Flags from the previous run are cleared under the lock, so WaitUntilEnded never sees a
        // stale ended.
        m_state->installing = m_state->ended = false;
    }
    // The shared state is captured by value, so a detached thread keeps it alive after the window
    // is gone.
    m_worker = std::thread([state = m_state, window = this, hwnd = m_hWnd, downloadFirst] {
        std::optional<UpgradeOutcome> outcome;
        if (downloadFirst) outcome = state->upgrade.FetchPackage(state->job, &state->cancel);
        // With downloadFirst false, the package downloaded before is installed again without
        // fetching.
        if (!outcome) {
            state->MarkInstalling();
            outcome = state->upgrade.Install(state->job.installFolder);
        }
        // The outcome is posted before MarkEnded, so a thread that is joined or replaced has
        // already done its last posting.
        ZelUI::PostToUiThread(hwnd, [window, result = *outcome] { window->OnWorkerEnded(result); });
        state->MarkEnded();
    });
}

void CZelupdate::OnWorkerEnded(UpgradeOutcome outcome)
{
    m_busy = false;
    // Outcomes with a failure message end in an error box that closes the window; the rest are
    // handled below.
    if (const std::optional<std::string> message = FailureMessage(outcome)) {
        ShowError(message->c_str());
        return;
    }
    switch (outcome) {
    case UpgradeOutcome::Upgraded:
        SetText(L"bfbtxt2", Wide(texts::kUpgraded));
        SetText(L"Btn_Third", Wide(texts::kButtonRunClient));
        break;
    case UpgradeOutcome::ClientHoldsFiles:
        AskToStopClient();
        break;
    case UpgradeOutcome::PackageRejected:
        ShowFailedState();
        break;
    default:
        break; // cancelled: the window is closing
    }
}

void CZelupdate::AskToStopClient()
{
    const int answer = MessageBoxW(m_hWnd, Wide(texts::kClientRunning).c_str(), Wide(texts::kCaptionReminder).c_str(),
                                   MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES) {
        ShowFailedState();
        return;
    }
    StopProcessByName(m_clientExecutable);
    StartWorker(false);
}

void CZelupdate::ShowFailedState()
{
    Show({0, std::string(texts::kUpgradeFailed)});
    SetText(L"Btn_Third", Wide(texts::kButtonRetry));
}

void CZelupdate::Show(const ProgressDisplay& display)
{
    SetProgress(display.percent);
    SetText(L"bfbtxt", std::to_wstring(display.percent) + L"%");
    if (display.status) SetText(L"bfbtxt2", Wide(*display.status));
}

void CZelupdate::OnClick(ZelUI::TNotifyUI& msg)
{
    const ZelUI::CUIString name = msg.pSender != nullptr ? msg.pSender->GetName() : ZelUI::CUIString();
    if (name == L"Btn_Third") {
        // The button text is the state: each label maps to one action, and the cancel label asks
        // before closing only while busy.
        const std::wstring state = ButtonText();
        if (state == Wide(texts::kButtonRetry))
            StartWorker(true);
        else if (state == Wide(texts::kButtonRunClient))
            RunClientAndClose();
        else if (state == Wide(texts::kButtonClose))
            Close(1);
        else if (m_busy)
            CloseIfUserAgrees();
        return;
    }
    if (name == L"closebtn" && m_busy) {
        CloseIfUserAgrees();
        return;
    }
    CXMLWnd::OnClick(msg);
}

void CZelupdate::CloseIfUserAgrees()
{
    if (MessageBoxW(m_hWnd, Wide(texts::kReallyQuit).c_str(), Wide(texts::kCaptionReminder).c_str(),
                    MB_YESNO | MB_ICONQUESTION) == IDYES)
        Close(1);
}

// The client's name came on the command line; it may name a program in this folder and nothing else.
void CZelupdate::RunClientAndClose()
{
    if (IsPlainFileName(WideToAnsi(m_clientExecutable)))
        StartProgram(std::wstring(m_programFolder.GetData()) + m_clientExecutable);
    Close(1);
}

LRESULT CZelupdate::OnClose(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT CZelupdate::OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    // The worker is stopped here, while the window handle still exists and before OnFinalMessage
    // deletes this object.
    StopWorker();
    bHandled = FALSE;
    return 0;
}

// A download is cancelled; an unpacking is let finish, since stopping it halfway would leave a client
// that is neither the old nor the new release.
void CZelupdate::StopWorker()
{
    if (!m_worker.joinable()) return;
    // Cancel reaches only the download, since Install takes no cancel signal.
    m_state->cancel.Cancel();
    // A thread still downloading after the grace period is detached; its own reference keeps the
    // shared state alive.
    if (m_state->WaitUntilEnded())
        m_worker.join();
    else
        m_worker.detach();
}

void CZelupdate::OnFinalMessage(HWND hWnd)
{
    CXMLWnd::OnFinalMessage(hWnd);
    // The object was created with new in RunUpdaterWindow and owns itself; nothing may touch it
    // after this line.
    delete this;
}

void CZelupdate::SetText(LPCTSTR control, const std::wstring& text)
{
    if (CControlUI* found = m_PaintManager.FindControl(control)) found->SetText(text.c_str());
}

void CZelupdate::SetProgress(int percent)
{
    if (auto* bar = dynamic_cast<CProgressUI*>(m_PaintManager.FindControl(L"bfbpic"))) bar->SetValue(percent);
}

std::wstring CZelupdate::ButtonText()
{
    CControlUI* button = m_PaintManager.FindControl(L"Btn_Third");
    // A missing button gives an empty label, which matches no state, so a click falls through to
    // the busy check.
    return button != nullptr ? std::wstring(button->GetText().GetData()) : std::wstring();
}

// Every error box ends the updater.
void CZelupdate::ShowError(const char* text)
{
    MessageBoxW(m_hWnd, Wide(text).c_str(), Wide(texts::kCaptionError).c_str(), MB_OK | MB_ICONERROR);
    Close(1);
}

} // namespace kavo::updater::win32
