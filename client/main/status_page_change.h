// What the acceleration panel's status page does for each notification of a dial: which page of
// "jiasuswitch" shows, which of the connected, failed and progress controls are visible, their texts, and
// the tray balloon. The panel applies a change to the controls; an unset field leaves its control alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Pages of "jiasuswitch".
constexpr int kSelectionPage = 0;
constexpr int kStatusPage = 1;

// The system's IKE authentication failure: IKEv2 needs the root certificate installed first.
constexpr int32_t kIkeAuthenticationFailed = 13801;

struct StatusPageChange
{
    std::optional<int> page;
    std::optional<bool> connectedVisible;  // "conn_ok"
    std::optional<bool> failedVisible;     // "conn_fail"
    std::optional<bool> progressVisible;   // "Progress_text" and "Progress_bfb"
    std::optional<int32_t> progressValue;  // "Progress_bfb" and, as "%d%%", "Progress_text"
    std::optional<bool> errorVisible;      // "conn_text"
    std::optional<std::wstring> errorText; // "conn_text"
    std::wstring balloon;                  // empty: no balloon
};

// The change for a notification code and value. For a failure with kIkeAuthenticationFailed this is the
// failed view shown when the user declines the certificate (see AsksForCertificate).
StatusPageChange ChangeForDialStatus(int32_t code, int32_t value);
// True when the notification first asks whether to install the root certificate.
bool AsksForCertificate(int32_t code, int32_t value);
// The status page as a new dial begins: progress at 0, nothing left over from the previous connection.
StatusPageChange DialingStarted();

// "%d%%" of a progress value.
std::wstring ProgressText(int32_t value);
// "错误代码：%d"
std::wstring ErrorCodeText(int32_t value);
