/*
 * Drives one hosted COM control through its life. A CLSID is set by attribute or call, and
 * creation is attempted once, when delay creation is off and the control has a manager with a
 * paint window. Placement and visibility are then kept in step with the host control. Creation
 * runs InstantiateObject, then a new CActiveXSite that activates the object in place.
 * ReleaseControl undoes all of it, including the module load and OLE initialisation, and runs
 * before each new CLSID and in the destructor.
 */
#include "active_x_ui.h"

#include "active_x_site.h"
#include "attribute_values.h"
#include "paint_manager.h"

#include <ole2.h>

namespace ZelUI {

namespace {

typedef HRESULT(STDAPICALLTYPE* GetClassObjectFunction)(REFCLSID, REFIID, LPVOID*);

} // namespace

CActiveXUI::CActiveXUI() : m_clsid(CLSID_NULL) {}

CActiveXUI::~CActiveXUI() { ReleaseControl(); }

LPCTSTR CActiveXUI::GetClass() const { return _T("ActiveXUI"); }

LPVOID CActiveXUI::GetInterface(LPCTSTR pstrName)
{
    if (_tcscmp(pstrName, _T("ActiveX")) == 0) return this;
    return CControlUI::GetInterface(pstrName);
}

bool CActiveXUI::CreateControl(LPCTSTR pstrCLSID)
{
    CLSID clsid = CLSID_NULL;
    // A null or malformed string fails here and leaves the current control alone, whereas the
    // CLSID overload always releases it first.
    if (pstrCLSID == NULL || FAILED(::CLSIDFromString(const_cast<LPOLESTR>(pstrCLSID), &clsid))) return false;
    return CreateControl(clsid);
}

bool CActiveXUI::CreateControl(const CLSID& clsid)
{
    // Releasing first and clearing m_bTried gives a new CLSID its own single attempt; the result
    // is true even when creation is delayed or fails, so IsCreated is the test for a hosted
    // object.
    ReleaseControl();
    m_clsid = clsid;
    m_bHaveClsid = true;
    m_bTried = false;
    if (!m_bDelayCreate) TryCreate();
    return true;
}

HRESULT CActiveXUI::GetControl(const IID& iid, LPVOID* ppRet)
{
    if (ppRet == NULL) return E_POINTER;
    *ppRet = NULL;
    if (m_pObject == NULL) return E_FAIL;
    return m_pObject->QueryInterface(iid, ppRet);
}

void CActiveXUI::SetDelayCreate(bool bDelayCreate)
{
    m_bDelayCreate = bDelayCreate;
    if (!m_bDelayCreate) TryCreate();
}

void CActiveXUI::DoInit()
{
    CControlUI::DoInit();
    if (!m_bDelayCreate) TryCreate();
}

IOleObject* CActiveXUI::InstantiateObject()
{
    IOleObject* object = NULL;
    // Without a module name the CLSID must be registered; a failed CoCreateInstance leaves object
    // null, which TryCreate treats as no control.
    if (m_sModuleName.IsEmpty()) {
        ::CoCreateInstance(m_clsid, NULL, CLSCTX_ALL, IID_IOleObject, reinterpret_cast<void**>(&object));
        return object;
    }
    // A control served by a module of its own, unregistered: ask the module's class factory.
    if (m_hModule == NULL) m_hModule = ::LoadLibraryW(m_sModuleName);
    // The module stays loaded across attempts and is freed only by ReleaseControl.
    if (m_hModule == NULL) return NULL;
    FARPROC proc = ::GetProcAddress(m_hModule, "DllGetClassObject");
    GetClassObjectFunction getClassObject = reinterpret_cast<GetClassObjectFunction>(reinterpret_cast<void*>(proc));
    IClassFactory* factory = NULL;
    if (getClassObject == NULL ||
        FAILED(getClassObject(m_clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory))))
        return NULL;
    factory->CreateInstance(NULL, IID_IOleObject, reinterpret_cast<void**>(&object));
    factory->Release();
    return object;
}

void CActiveXUI::TryCreate()
{
    if (m_bTried || !m_bHaveClsid || m_pManager == NULL || m_pManager->GetPaintWindow() == NULL) return;
    m_bTried = true; // one attempt: a control that cannot be made is not retried at every call
    // OLE is initialised at most once per host; the flag records only a successful call, so
    // ReleaseControl balances exactly that call.
    if (!m_bOleInitialized) m_bOleInitialized = SUCCEEDED(::OleInitialize(NULL));
    IOleObject* object = InstantiateObject();
    if (object == NULL) return;
    m_pSite = new CActiveXSite(m_pManager->GetPaintWindow());
    // On a refused activation both the instantiation reference and the creator's site reference
    // are dropped, leaving the host empty with m_bTried still set.
    if (!m_pSite->Activate(object, m_rcItem)) {
        object->Release();
        m_pSite->Release();
        m_pSite = NULL;
        return;
    }
    m_pObject = object;
    // The hosted window is shown or hidden to match the host, which may already have been hidden
    // before creation.
    ShowHostedWindow(IsVisible());
    m_pManager->SendNotify(this, _T("showactivex"));
    OnCreated();
}

void CActiveXUI::ShowHostedWindow(bool bShow)
{
    IOleWindow* window = NULL;
    if (m_pObject == NULL || FAILED(m_pObject->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window))))
        return;
    HWND hwnd = NULL;
    if (SUCCEEDED(window->GetWindow(&hwnd)) && hwnd != NULL) ::ShowWindow(hwnd, bShow ? SW_SHOW : SW_HIDE);
    window->Release();
}

void CActiveXUI::ReleaseControl()
{
    if (m_pSite != NULL) {
        // The site closes the object and drops its own reference first; then the host drops its
        // two references, the site's and the object's.
        m_pSite->Close();
        m_pSite->Release();
        m_pSite = NULL;
    }
    if (m_pObject != NULL) {
        m_pObject->Release();
        m_pObject = NULL;
    }
    if (m_hModule != NULL) {
        ::FreeLibrary(m_hModule);
        m_hModule = NULL;
    }
    if (m_bOleInitialized) {
        ::OleUninitialize();
        m_bOleInitialized = false;
    }
}

void CActiveXUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    CControlUI::SetPos(rc, bNeedInvalidate);
    // The site follows m_rcItem as the base call left it, not the rc argument.
    if (m_pSite != NULL) m_pSite->SetRect(m_rcItem);
}

void CActiveXUI::SetVisible(bool bVisible)
{
    CControlUI::SetVisible(bVisible);
    // The state is read back after the base update, so the hosted window follows IsVisible rather
    // than the argument.
    ShowHostedWindow(IsVisible());
}

void CActiveXUI::SetInternVisible(bool bVisible)
{
    CControlUI::SetInternVisible(bVisible);
    ShowHostedWindow(IsVisible());
}

void CActiveXUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    const CUIString name(pstrName);
    // Attributes act in the order given: clsid releases any current control and tries creation at
    // once if delay creation is already off, and delaycreate set to false also tries creation
    // immediately.
    if (name == _T("clsid"))
        CreateControl(pstrValue);
    else if (name == _T("modulename"))
        SetModuleName(pstrValue);
    else if (name == _T("delaycreate"))
        SetDelayCreate(ParseBool(pstrValue));
    else
        CControlUI::SetAttribute(pstrName, pstrValue);
}

} // namespace ZelUI
