/*
 * Creates the window from the skin source chosen in the constructor, shows it and pumps messages
 * until it has painted. Each notification is stored as "type:sender" before the base class handles
 * it, and Count tallies them by type. OnFinalMessage sets gone once the base class has finished.
 */
#include "skin_test_window.h"

#include "screenshot.h"

SkinTestWindow::SkinTestWindow(std::wstring folder, std::wstring file, UILIB_RESOURCETYPE type, std::wstring zip,
                               LPCTSTR resourceId)
    : m_folder(std::move(folder)), m_file(std::move(file)), m_type(type), m_zip(std::move(zip)),
      m_resourceId(resourceId)
{}

bool SkinTestWindow::CreateAndShow(int x, int y)
{
    if (Create(NULL, L"ZelUI 测试", WS_POPUP | WS_VISIBLE, 0, x, y, 300, 200) == NULL) return false;
    ShowWindow(true);
    ::SetForegroundWindow(m_hWnd);
    ::UpdateWindow(m_hWnd);
    PumpMessagesFor(300);
    return true;
}

int SkinTestWindow::Count(const std::wstring& type) const
{
    int count = 0;
    // Matches the type plus a colon at the start of the string, so "click" compares the first six
    // characters with "click:" and never counts "clickx:a".
    for (const std::wstring& n : notifications)
        if (n.compare(0, type.size() + 1, type + L":") == 0) ++count;
    return count;
}

void SkinTestWindow::Mouse(UINT message, CControlUI* control, int dx, int dy)
{
    const RECT& rc = control->GetPos();
    const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2 + dx, (rc.top + rc.bottom) / 2 + dy);
    SendMessage(message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, at);
}

void SkinTestWindow::Notify(TNotifyUI& msg)
{
    notifications.push_back(std::wstring(msg.sType.GetData()) + L":" +
                            (msg.pSender ? msg.pSender->GetName().GetData() : L""));
    WindowImplBase::Notify(msg);
}

void SkinTestWindow::OnFinalMessage(HWND hWnd)
{
    WindowImplBase::OnFinalMessage(hWnd);
    gone = true;
}
