// CActiveXUI: hosts a COM control, named by its CLSID ("clsid") and, optionally, the module that serves it
// ("modulename"), in place over the control's rectangle. The control is created when the host is
// initialised, or later when "delaycreate" (true by default) holds it back until SetDelayCreate(false).
// When it cannot be created (not registered, or refused) the host stays empty and the program goes on;
// once created it sends "showactivex".
#pragma once

#include "control_ui.h"

#include <objbase.h>

namespace ZelUI {

class CActiveXSite;

class CActiveXUI : public CControlUI
{
public:
    CActiveXUI();
    ~CActiveXUI() override;
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

    // Sets the CLSID from its text form ("{8856F961-340A-11D0-A96B-00C04FD705A2}"); false when malformed.
    bool CreateControl(LPCTSTR pstrCLSID);
    bool CreateControl(const CLSID& clsid);
    // Queries the hosted object; E_FAIL when nothing is hosted.
    HRESULT GetControl(const IID& iid, LPVOID* ppRet);
    bool IsDelayCreate() const { return m_bDelayCreate; }
    void SetDelayCreate(bool bDelayCreate = true);
    CUIString GetModuleName() const { return m_sModuleName; }
    void SetModuleName(LPCTSTR pstrText) { m_sModuleName = pstrText; }
    bool IsCreated() const { return m_pObject != NULL; }

    void DoInit() override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    using CControlUI::SetPos;
    void SetVisible(bool bVisible = true) override;
    void SetInternVisible(bool bVisible = true) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

protected:
    // Called once the hosted object is in place.
    virtual void OnCreated() {}

private:
    // Creates and places the object when a CLSID, a window and no earlier attempt are there.
    void TryCreate();
    IOleObject* InstantiateObject();
    void ShowHostedWindow(bool bShow);
    void ReleaseControl();

    CLSID m_clsid;
    bool m_bHaveClsid = false;
    bool m_bDelayCreate = true;
    bool m_bTried = false;
    bool m_bOleInitialized = false;
    CUIString m_sModuleName;
    HMODULE m_hModule = NULL;
    IOleObject* m_pObject = NULL;
    CActiveXSite* m_pSite = NULL;
};

} // namespace ZelUI
