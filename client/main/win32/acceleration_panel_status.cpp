// The acceleration panel's side of a running connection: the tunnel manager's notifications arrive on its
// worker and monitor threads (and, for a user stop of the system dialer, on this thread from inside
// StopAcceleration). Each is queued and applied on the user-interface thread in arrival order.
#include "acceleration_panel.h"

#include "acceleration_rules.h"
#include "client/shell/paths.h"
#include "ordered_work_queue.h"
#include "status_page_change.h"
#include "win32/repair_tools.h"

void CAccelerationPanel::OnDialStatus(int32_t code, int32_t value)
{
    HandToUiThread([this, code, value] { ApplyDialStatus(code, value); });
}

void CAccelerationPanel::UpdateLinkDisplay(int32_t seconds, int64_t sent, int64_t received)
{
    HandToUiThread([this, seconds, sent, received] { ApplyLinkDisplay(seconds, sent, received); });
}

void CAccelerationPanel::HandToUiThread(std::function<void()> work)
{
    if (!work_->Push(std::move(work))) return;
    // One drain per piece: a drain that finds the queue already emptied by an earlier one does nothing. A
    // window that is gone drops the drain, and its queue was closed with it.
    std::shared_ptr<OrderedWorkQueue> queue = work_;
    ZelUI::PostToUiThread(context_.window, [queue] { queue->Drain(); });
}

void CAccelerationPanel::ApplyDialStatus(int32_t code, int32_t value)
{
    displayState_ = code;
    if (cancelledByUser_) {
        // What a cancelled dial still reports is not shown; its end leaves the selection page as it is.
        if (code == DIAL_FAILED || code == DIAL_DISCONNECTED) cancelledByUser_ = false;
        return;
    }
    if (AsksForCertificate(code, value)) {
        const bool install = AskToInstallCertificate();
        // The question's message loop may have seen the window end.
        if (work_->IsClosed()) return;
        if (install) {
            InstallCertificate();
            StopAcceleration();
            StartAcceleration();
            return;
        }
    }
    ApplyChange(ChangeForDialStatus(code, value));
}

void CAccelerationPanel::ApplyLinkDisplay(int32_t seconds, int64_t sent, int64_t received)
{
    SetText(L"ok_times", FormatElapsed(seconds));
    // A zero count keeps what the label shows ("--" at the start of a connection).
    if (sent != 0) SetText(L"ok_up", FormatTraffic(sent));
    if (received != 0) SetText(L"ok_down", FormatTraffic(received));
}

bool CAccelerationPanel::AskToInstallCertificate() const
{
    return ::MessageBoxW(context_.window, L"首次使用模式四需要安装证书，是否安装？", L"提示",
                         MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CAccelerationPanel::InstallCertificate() const
{
    const std::wstring folder = context_.programFolder.empty() ? GetModuleFolder() : context_.programFolder;
    // The dial that follows shows whether the certificate helped; the tool's verdict adds nothing.
    InstallRootCertificate(folder + L"omode");
}
