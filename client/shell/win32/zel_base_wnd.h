// CZelBaseWnd: the base of every client window. It fixes where skins come from: the zip archive
// "skin.dll" in the toolkit's resource path (the program folder); the window class, skin folder and skin
// file stay with the derived window.
#pragma once
#include "UIlib.h"

class CZelBaseWnd : public ZelUI::WindowImplBase
{
public:
    ZelUI::UILIB_RESOURCETYPE GetResourceType() const override { return ZelUI::UILIB_ZIP; }
    ZelUI::CUIString GetZIPFileName() const override { return L"skin.dll"; }
    LPCTSTR GetResourceID() const override { return L""; }
};
