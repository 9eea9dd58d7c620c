#include "client/shell/autostart_rule.h"

AutoStartChange DecideAutoStartChange(const std::wstring& previousOpenRun, bool startWithWindows)
{
    if (startWithWindows) return AutoStartChange::Set;
    // Removing an entry the client never wrote could delete one an administrator put there.
    return previousOpenRun == L"1" ? AutoStartChange::Clear : AutoStartChange::Keep;
}
