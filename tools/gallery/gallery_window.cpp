#include "gallery_window.h"

void CGalleryWindow::Notify(ZelUI::TNotifyUI& msg)
{
    notifications.push_back(std::wstring(msg.sType.GetData()) + L":" +
                            (msg.pSender ? msg.pSender->GetName().GetData() : L""));
    WindowImplBase::Notify(msg);
}

void CGalleryWindow::OnFinalMessage(HWND hWnd)
{
    WindowImplBase::OnFinalMessage(hWnd);
    ::PostQuitMessage(0);
}
