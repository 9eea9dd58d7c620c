// One timer of a control, as the paint manager keeps it: the control's own identifier, and the native
// identifier it runs under on the window. A killed record keeps its native identifier for a restart.
#pragma once

#include <windows.h>

namespace ZelUI {

class CControlUI;

struct TimerInfo
{
    CControlUI* pSender;
    UINT nLocalID;
    HWND hWnd;
    UINT uWinTimer;
    bool bKilled;
};

} // namespace ZelUI
