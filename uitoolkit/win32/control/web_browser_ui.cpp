/*
 * Hosts the browser ActiveX control, which the constructor creates, and navigates through its
 * IWebBrowser2 interface. On creation it opens the pending request first, or otherwise the home
 * page when auto-navigation is on.
 */
#include "web_browser_ui.h"

#include "attribute_values.h"

#include <exdisp.h>

namespace ZelUI {

CWebBrowserUI::CWebBrowserUI() { CreateControl(CLSID_WebBrowser); }

LPCTSTR CWebBrowserUI::GetClass() const { return _T("WebBrowserUI"); }

LPVOID CWebBrowserUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("WebBrowser")) == 0) return this;
    return CActiveXUI::GetInterface(pstrName);
}

void CWebBrowserUI::NavigateUrl(LPCTSTR lpszUrl)
{
    if (lpszUrl == NULL) return;
    // The address is stored before the attempt, so a call made before the control exists is
    // replayed by OnCreated, and a later call replaces an earlier pending one.
    m_sRequestedUrl = lpszUrl;
    Navigate(lpszUrl); // without a browser yet, OnCreated opens it
}

bool CWebBrowserUI::Navigate(LPCTSTR lpszUrl)
{
    IWebBrowser2* browser = NULL;
    // The interface reference from GetControl is released once the call is made; the URL BSTR is
    // freed in the same way.
    if (FAILED(GetControl(IID_IWebBrowser2, reinterpret_cast<void**>(&browser))) || browser == NULL) return false;
    BSTR url = ::SysAllocString(lpszUrl);
    // One empty VARIANT serves for all four optional arguments: flags, target frame, post data and
    // headers.
    VARIANT empty;
    ::VariantInit(&empty);
    const HRESULT hr = browser->Navigate(url, &empty, &empty, &empty, &empty);
    ::SysFreeString(url);
    browser->Release();
    return SUCCEEDED(hr);
}

void CWebBrowserUI::OnCreated()
{
    // A requested address takes priority over the home page.
    if (!m_sRequestedUrl.IsEmpty())
        Navigate(m_sRequestedUrl);
    else if (m_bAutoNavi && !m_sHomePage.IsEmpty())
        Navigate(m_sHomePage);
}

void CWebBrowserUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (_tcscmp(pstrName, _T("homepage")) == 0)
        SetHomePage(pstrValue);
    else if (_tcscmp(pstrName, _T("autonavi")) == 0)
        SetAutoNavigation(ParseBool(pstrValue));
    else
        CActiveXUI::SetAttribute(pstrName, pstrValue);
}

} // namespace ZelUI
