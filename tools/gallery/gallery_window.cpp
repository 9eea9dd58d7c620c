/*
 * Keeps a readable trace of every notification for the test that drives the window, and makes the
 * window's destruction end the message loop that WinMain runs.
 */
#include "gallery_window.h"

void CGalleryWindow::Notify(ZelUI::TNotifyUI& msg)
{
    // A notification without a sender is recorded as "type:" with nothing after the colon.
    notifications.push_back(std::wstring(msg.sType.GetData()) + L":" +
                            (msg.pSender ? msg.pSender->GetName().GetData() : L""));
    WindowImplBase::Notify(msg);
}

bool CGalleryWindow::Open(int x, int y)
{
    if (Create(NULL, L"ZelUI 控件展示", WS_POPUP | WS_VISIBLE, 0, x, y, 900, 600) == NULL) return false;
    ShowWindow(true);
    ::UpdateWindow(GetHWND());
    return true;
}

void CGalleryWindow::OnFinalMessage(HWND hWnd)
{
    // The base class finishes its own teardown first; only then does the quit message let
    // MessageLoop return.
    WindowImplBase::OnFinalMessage(hWnd);
    ::PostQuitMessage(0);
}
