// CZelupdate: the updater's one window. It fetches the update description, compares versions, stops the
// client, runs the download and the install on a worker thread, shows their progress and finally offers
// to start the upgraded client. The text of "Btn_Third" is the window's state, read back on each click.
//
// The worker never touches the window: what it has to show is posted to the window's thread, and its
// outcome too, so every question and message box is asked from the window's thread. Before the window
// is destroyed it cancels a running download and waits for the worker to end; an unpacking is always
// waited for. A download that stays blocked in the network after the cancel is left behind: the worker
// shares nothing with the window but its state below, and the program ends right after the window.
#pragma once
#include "cancel_signal.h"
#include "command_line.h"
#include "upgrade_worker.h"
#include "xml_wnd.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace kavo::updater::win32 {

class CZelupdate : public CXMLWnd
{
public:
    CZelupdate();
    ~CZelupdate() override;

    void SetArguments(const UpdaterArguments& arguments);

protected:
    LPCTSTR GetWindowClassName() const override;
    void InitWindow() override;
    void OnClick(ZelUI::TNotifyUI& msg) override;
    LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    void OnFinalMessage(HWND hWnd) override;

private:
    void ShowApplicationIcon();
    void ShowTitle();
    bool FetchDescription(UpdateDescription& description);
    void StartWorker(bool downloadFirst);
    void OnWorkerEnded(UpgradeOutcome outcome);
    void AskToStopClient();
    void Show(const ProgressDisplay& display);
    void ShowFailedState();
    void RunClientAndClose();
    void CloseIfUserAgrees();
    void StopWorker();

    void SetText(LPCTSTR control, const std::wstring& text);
    void SetProgress(int percent);
    std::wstring ButtonText();
    void ShowError(const char* text);

    std::wstring m_productName;
    std::string m_currentVersion;
    std::wstring m_clientExecutable;
    std::string m_descriptionUrl;
    std::string m_programFolderAnsi;
    std::string m_temporaryFolder;

    struct WorkerState;
    std::shared_ptr<WorkerState> m_state; // made once the window exists
    std::thread m_worker;
    std::atomic<bool> m_busy{false};
};

} // namespace kavo::updater::win32
