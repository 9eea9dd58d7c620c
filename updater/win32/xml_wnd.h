// CXMLWnd: a skinned window whose skin comes from the zip archive the program carries as resource
// "ZIPRES" 131. The updater's window derives from it and names the skin file inside the archive.
#pragma once
#include "UIlib.h"

namespace kavo::updater::win32 {

class CXMLWnd : public ZelUI::WindowImplBase
{
public:
    explicit CXMLWnd(LPCTSTR skinFile);

protected:
    LPCTSTR GetWindowClassName() const override { return L"XMLWnd"; }
    ZelUI::CUIString GetSkinFolder() override { return L""; }
    ZelUI::CUIString GetSkinFile() override { return m_skinFile; }
    ZelUI::UILIB_RESOURCETYPE GetResourceType() const override { return ZelUI::UILIB_ZIPRESOURCE; }
    LPCTSTR GetResourceID() const override { return MAKEINTRESOURCE(131); }
    // Not consulted for a zip held in a resource; kept for windows that load a zip file instead.
    ZelUI::CUIString GetZIPFileName() const override { return L"Resource.dll"; }

    ZelUI::CUIString m_programFolder; // the program's folder with its trailing backslash

private:
    ZelUI::CUIString m_skinFile;
};

} // namespace kavo::updater::win32
