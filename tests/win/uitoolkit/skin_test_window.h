// A skinned test window: names its skin source from the test, records every notification it receives
// ("type:sender"), and leaves deletion to the test that owns it.
#pragma once

#include "UIlib.h"

#include <string>
#include <vector>

using namespace ZelUI;

class SkinTestWindow : public WindowImplBase
{
public:
    SkinTestWindow(std::wstring folder, std::wstring file, UILIB_RESOURCETYPE type = UILIB_FILE, std::wstring zip = L"",
                   LPCTSTR resourceId = L"");

    // Creates the window at a fixed place and pumps until it has painted; false when it could not be made.
    bool CreateAndShow(int x = 80, int y = 80);
    int Count(const std::wstring& type) const;
    CControlUI* Find(LPCTSTR name) { return m_PaintManager.FindControl(name); }
    // Sends a message to the window as if the user did it at a point of the client area.
    void Mouse(UINT message, CControlUI* control, int dx = 0, int dy = 0);

    std::vector<std::wstring> notifications;
    bool gone = false;

protected:
    LPCTSTR GetWindowClassName() const override { return L"ZelUITestWindow"; }
    CUIString GetSkinFolder() override { return m_folder.c_str(); }
    CUIString GetSkinFile() override { return m_file.c_str(); }
    UILIB_RESOURCETYPE GetResourceType() const override { return m_type; }
    CUIString GetZIPFileName() const override { return m_zip.c_str(); }
    LPCTSTR GetResourceID() const override { return m_resourceId; }
    void Notify(TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;

private:
    std::wstring m_folder;
    std::wstring m_file;
    UILIB_RESOURCETYPE m_type;
    std::wstring m_zip;
    LPCTSTR m_resourceId;
};
