/*
 * Maps each dial notification to a StatusPageChange, setting only the fields its case touches, so
 * the panel leaves every other control as it is; the progress view is shared by progress
 * notifications and by the start of a new dial.
 */
#include "status_page_change.h"

#include "dial_types.h"

namespace {

StatusPageChange ProgressView(int32_t value)
{
    StatusPageChange change;
    change.connectedVisible = false;
    change.failedVisible = false;
    change.progressValue = value;
    change.progressVisible = true;
    change.errorVisible = false;
    return change;
}

} // namespace

StatusPageChange ChangeForDialStatus(int32_t code, int32_t value)
{
    StatusPageChange change;
    switch (code) {
    case DIAL_PROGRESS:
        return ProgressView(value);
    case DIAL_CONNECTED:
        change.connectedVisible = true;
        change.failedVisible = false;
        change.progressVisible = false;
        change.errorVisible = false;
        change.balloon = L"连接成功！";
        break;
    case DIAL_FAILED:
        // The status page stays: the user reads the code and leaves with "btn_stop".
        change.connectedVisible = false;
        change.failedVisible = true;
        change.progressVisible = false;
        change.errorText = ErrorCodeText(value);
        change.errorVisible = true;
        change.balloon = L"异常断开！";
        break;
    // Only the page and the balloon are set here; every visibility field stays unset, so those
    // controls keep their state until DialingStarted resets them for the next dial.
    case DIAL_DISCONNECTED:
        change.page = kSelectionPage;
        change.balloon = L"连接已断开！";
        break;
    // Any other code gives an empty change: no field set and an empty balloon, so ApplyChange does
    // nothing with it.
    default:
        break;
    }
    return change;
}

bool AsksForCertificate(int32_t code, int32_t value)
{
    return code == DIAL_FAILED && value == kIkeAuthenticationFailed;
}

StatusPageChange DialingStarted()
{
    StatusPageChange change = ProgressView(0);
    change.page = kStatusPage;
    return change;
}

std::wstring ProgressText(int32_t value) { return std::to_wstring(value) + L"%"; }

std::wstring ErrorCodeText(int32_t value) { return L"错误代码：" + std::to_wstring(value); }
