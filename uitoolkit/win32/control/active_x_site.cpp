/*
 * Implements the container side of one hosted COM control: its reference count, the client-site
 * and in-place-site callbacks the control makes while it activates, and the host's own calls. The
 * host calls Activate with the object and a rectangle, SetRect whenever that rectangle moves, and
 * Close to deactivate. m_rc is the one rectangle that both the host's calls and the control's
 * GetWindowContext query see. m_pObject is non-null only between a successful Activate and Close.
 */
#include "active_x_site.h"

namespace ZelUI {

CActiveXSite::CActiveXSite(HWND hwndHost) : m_hwndHost(hwndHost) {}

STDMETHODIMP CActiveXSite::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == NULL) return E_POINTER;
    *ppv = NULL;
    // IUnknown is returned through the client-site base, so every query for it yields the same
    // pointer; IOleWindow goes through the in-place site, whose GetWindow the frame shares.
    if (riid == IID_IUnknown || riid == IID_IOleClientSite)
        *ppv = static_cast<IOleClientSite*>(this);
    else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite)
        *ppv = static_cast<IOleInPlaceSite*>(this);
    else if (riid == IID_IOleInPlaceUIWindow || riid == IID_IOleInPlaceFrame)
        *ppv = static_cast<IOleInPlaceFrame*>(this);
    if (*ppv == NULL) return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CActiveXSite::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&m_refs)); }

STDMETHODIMP_(ULONG) CActiveXSite::Release()
{
    const LONG refs = ::InterlockedDecrement(&m_refs);
    // The count starts at 1 for the creator, so the site lives until the creator and every holder
    // of a returned interface have released it.
    if (refs == 0) delete this;
    return static_cast<ULONG>(refs);
}

STDMETHODIMP CActiveXSite::GetMoniker(DWORD, DWORD, IMoniker** ppmk)
{
    if (ppmk != NULL) *ppmk = NULL;
    return E_NOTIMPL;
}

STDMETHODIMP CActiveXSite::GetContainer(IOleContainer** ppContainer)
{
    if (ppContainer != NULL) *ppContainer = NULL;
    return E_NOINTERFACE;
}

STDMETHODIMP CActiveXSite::GetWindow(HWND* phwnd)
{
    if (phwnd == NULL) return E_POINTER;
    *phwnd = m_hwndHost;
    return S_OK;
}

STDMETHODIMP CActiveXSite::GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect,
                                            LPRECT lprcClipRect, LPOLEINPLACEFRAMEINFO lpFrameInfo)
{
    if (ppFrame == NULL || ppDoc == NULL || lprcPosRect == NULL || lprcClipRect == NULL) return E_POINTER;
    *ppFrame = static_cast<IOleInPlaceFrame*>(this);
    // The frame handed out is this site, so the caller gets a reference it must release.
    AddRef();
    *ppDoc = NULL;
    *lprcPosRect = m_rc;
    *lprcClipRect = m_rc;
    if (lpFrameInfo != NULL) {
        lpFrameInfo->fMDIApp = FALSE;
        lpFrameInfo->hwndFrame = m_hwndHost;
        lpFrameInfo->haccel = NULL;
        lpFrameInfo->cAccelEntries = 0;
    }
    return S_OK;
}

bool CActiveXSite::Activate(IOleObject* object, const RECT& rc)
{
    if (object == NULL) return false;
    m_rc = rc;
    m_pObject = object;
    // The site keeps its own reference, which Close drops; on failure Close also detaches the
    // client site, leaving the caller's reference as the only one.
    m_pObject->AddRef();
    if (FAILED(m_pObject->SetClientSite(static_cast<IOleClientSite*>(this))) ||
        FAILED(m_pObject->DoVerb(OLEIVERB_INPLACEACTIVATE, NULL, static_cast<IOleClientSite*>(this), 0, m_hwndHost,
                                 &m_rc))) {
        Close();
        return false;
    }
    return true;
}

void CActiveXSite::SetRect(const RECT& rc)
{
    m_rc = rc;
    if (m_pObject == NULL) return;
    IOleInPlaceObject* inPlace = NULL;
    if (SUCCEEDED(m_pObject->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)))) {
        inPlace->SetObjectRects(&m_rc, &m_rc);
        inPlace->Release();
    }
}

void CActiveXSite::Close()
{
    if (m_pObject == NULL) return;
    IOleObject* object = m_pObject;
    // Cleared before the object is closed, so a SetRect or Close reaching this site meanwhile
    // finds no object and returns.
    m_pObject = NULL;
    object->Close(OLECLOSE_NOSAVE);
    object->SetClientSite(NULL);
    object->Release();
}

} // namespace ZelUI
