// CWebBrowserUI: the embedded web browser, an ActiveX host of the system's browser control. NavigateUrl
// opens a page; a page asked for before the browser exists is opened once it is created, and "homepage"
// with "autonavi" true is opened on creation. Without a browser engine the control stays empty.
#pragma once

#include "active_x_ui.h"

namespace ZelUI {

class CWebBrowserUI : public CActiveXUI
{
public:
    CWebBrowserUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

    void NavigateUrl(LPCTSTR lpszUrl);
    void SetHomePage(LPCTSTR lpszUrl) { m_sHomePage = lpszUrl; }
    CUIString GetHomePage() const { return m_sHomePage; }
    void SetAutoNavigation(bool bAuto = true) { m_bAutoNavi = bAuto; }
    bool IsAutoNavigation() const { return m_bAutoNavi; }
    // The last address asked for (opened, or waiting for the browser).
    CUIString GetRequestedUrl() const { return m_sRequestedUrl; }

    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

protected:
    void OnCreated() override;

private:
    bool Navigate(LPCTSTR lpszUrl);

    CUIString m_sHomePage;
    CUIString m_sRequestedUrl;
    bool m_bAutoNavi = false;
};

} // namespace ZelUI
