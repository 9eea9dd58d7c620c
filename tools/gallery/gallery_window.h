// The gallery window: builds gallery.xml from the gallery-skin folder beside the program and sets the
// states a skin cannot express (a hot button, a focused edit) so that one screenshot shows them all.
#pragma once

#include "UIlib.h"

#include <string>
#include <vector>

class CGalleryWindow : public ZelUI::WindowImplBase
{
public:
    // Link clicks and other notifications, newest last, for the test that drives the window.
    std::vector<std::wstring> notifications;

    // Creates the 900x600 window at (x, y) and shows it; false when it could not be made.
    bool Open(int x, int y);

protected:
    LPCTSTR GetWindowClassName() const override { return L"ZelUIGallery"; }
    ZelUI::CUIString GetSkinFolder() override { return L"gallery-skin\\"; }
    ZelUI::CUIString GetSkinFile() override { return L"gallery.xml"; }
    void Notify(ZelUI::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;
};
