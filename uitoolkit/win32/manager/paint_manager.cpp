// CPaintManagerUI: state, resources, the control tree, focus, timers and notifications. The message
// handling lives in paint_manager_messages.cpp.
#include "paint_manager.h"

#include "option_ui.h"

#include "image_cache_key.h"

#include "automation_module.h"
#include "control_ui.h"
#include "render_engine.h"
#include "resource_settings.h"
#include "timer_info.h"

#include <algorithm>

namespace ZelUI {

namespace {

// The native timer identifiers cycle through 0..254.
const UINT kTimerIdCycle = 255;

// Stays NULL until SetInstance; while it is NULL, GetInstancePath returns an empty string.
HINSTANCE g_hInstance = NULL;
// When this is NULL, GetResourceDll falls back to g_hInstance.
HINSTANCE g_hResourceInstance = NULL;
// Holds every manager that has had Init, without duplicates; the destructor takes a manager out,
// and SetHSL walks the list to repaint.
CStdPtrArray g_managers;
CStdPtrArray g_plugins;
// These two hold copies that GetResourcePath and GetResourceZip refresh on each call, so the
// references they return stay valid until the next call.
CUIString g_resourcePath;
CUIString g_resourceZip;

// Starts from the stock GUI font's LOGFONT, so fields not set here keep the system's values. The
// caller owns the returned hFont.
TFontInfo MakeFontInfo(LPCTSTR face, int size, bool bold, bool underline, bool italic)
{
    LOGFONT lf = {};
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(LOGFONT), &lf);
    // A face name longer than the buffer is cut to LF_FACESIZE - 1 characters plus the terminator.
    lstrcpyn(lf.lfFaceName, face, LF_FACESIZE);
    lf.lfCharSet = DEFAULT_CHARSET;
    // A negative height asks GDI for the character height in pixels, so size 12 becomes lfHeight
    // -12.
    lf.lfHeight = -size;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = underline;
    lf.lfItalic = italic;
    TFontInfo info;
    info.hFont = ::CreateFontIndirect(&lf);
    info.sFontName = face;
    info.iSize = size;
    info.bBold = bold;
    info.bUnderline = underline;
    info.bItalic = italic;
    info.tm = TEXTMETRIC{};
    // The font is measured in a screen-compatible memory DC, and the old object is selected back
    // before DeleteDC.
    HDC dc = ::CreateCompatibleDC(NULL);
    HGDIOBJ old = ::SelectObject(dc, info.hFont);
    ::GetTextMetrics(dc, &info.tm);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return info;
}

} // namespace

CPaintManagerUI::CPaintManagerUI()
    : m_hWndPaint(NULL), m_hDcPaint(NULL), m_hDcOffscreen(NULL), m_hbmpOffscreen(NULL),
      m_hwndTooltip(NULL), m_ToolTip{}, m_bShowUpdateRect(false), m_pRoot(NULL), m_pFocus(NULL), m_pEventHover(NULL),
      m_pEventClick(NULL), m_pEventKey(NULL), m_ptLastMousePos{-1, -1}, m_szMinWindow{0, 0}, m_szMaxWindow{0, 0},
      m_szInitWindowSize{0, 0}, m_rcSizeBox{0, 0, 0, 0}, m_szRoundCorner{0, 0}, m_rcCaption{0, 0, 0, 0}, m_uTimerID(0),
      m_bFirstLayout(true), m_bUpdateNeeded(false), m_bFocusNeeded(false), m_bOffscreenPaint(true),
      m_bAlphaBackground(false), m_bMouseTracking(false), m_bMouseCapture(false), m_bUsedVirtualWnd(false),
      m_nOpacity(255), m_dwDefaultDisabledColor(0xFFA7A6AA), m_dwDefaultFontColor(0xFF000000),
      m_dwDefaultLinkFontColor(0xFF0000FF), m_dwDefaultLinkHoverFontColor(0xFFD3215F),
      m_dwDefaultSelectedBkColor(0xFFBAE4FF)
{
    // The default font follows the system message font.
    NONCLIENTMETRICS metrics = {};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    // A negative system height gives its magnitude, so -15 becomes 15; a zero or positive height
    // falls back to 12.
    const int size = metrics.lfMessageFont.lfHeight < 0 ? -metrics.lfMessageFont.lfHeight : 12;
    // An empty system face name falls back to Tahoma.
    m_DefaultFontInfo =
        MakeFontInfo(metrics.lfMessageFont.lfFaceName[0] ? metrics.lfMessageFont.lfFaceName : _T("Tahoma"), size, false,
                     false, false);
}

CPaintManagerUI::~CPaintManagerUI()
{
    // Teardown runs in this order: timers, the control tree, pending deletions and queued
    // notifications, then the fonts, images, attribute lists and option groups the manager owns,
    // and last the window resources and the entry in g_managers.
    RemoveAllTimers();
    delete m_pRoot;
    m_pRoot = NULL;
    DeleteDelayedCleanup();
    DeleteQueuedNotifications();
    RemoveAllFonts();
    RemoveAllImages();
    RemoveAllDefaultAttributeList();
    RemoveAllOptionGroups();
    ::DeleteObject(m_DefaultFontInfo.hFont);
    DropOffscreenBuffers();
    if (m_hwndTooltip != NULL) ::DestroyWindow(m_hwndTooltip);
    // Releases the DC that Init took with GetDC.
    if (m_hDcPaint != NULL) ::ReleaseDC(m_hWndPaint, m_hDcPaint);
    g_managers.Remove(g_managers.Find(this));
}

void CPaintManagerUI::Init(HWND hWnd)
{
    // Resource settings kept by the portable lookup follow the instance.
    ResourceSettings::Instance().SetInstancePath(GetInstancePath().GetData());
    // A second Init with the same window changes nothing else.
    if (m_hWndPaint == hWnd) return;
    m_hWndPaint = hWnd;
    m_hDcPaint = ::GetDC(hWnd);
    // The Find check keeps a manager from being registered twice when it is given a new window.
    if (g_managers.Find(this) < 0) g_managers.Add(this);
    // Reached for each new window, but the module is looked for only on the first call in the
    // process.
    StartAutomationModuleIfPresent();
}

void CPaintManagerUI::NeedUpdate() { m_bUpdateNeeded = true; }

void CPaintManagerUI::Invalidate(RECT& rcItem)
{
    // Controls that are being built have no place yet; asking the system about them costs a round trip
    // per attribute for nothing.
    if (m_hWndPaint != NULL && !::IsRectEmpty(&rcItem)) ::InvalidateRect(m_hWndPaint, &rcItem, FALSE);
}

HDC CPaintManagerUI::GetPaintDC() const { return m_hDcPaint; }
HWND CPaintManagerUI::GetPaintWindow() const { return m_hWndPaint; }
HWND CPaintManagerUI::GetTooltipWindow() const { return m_hwndTooltip; }
POINT CPaintManagerUI::GetMousePos() const { return m_ptLastMousePos; }

SIZE CPaintManagerUI::GetClientSize() const
{
    RECT rc = {0, 0, 0, 0};
    ::GetClientRect(m_hWndPaint, &rc);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

SIZE CPaintManagerUI::GetInitSize() { return m_szInitWindowSize; }

void CPaintManagerUI::SetInitSize(int cx, int cy)
{
    m_szInitWindowSize = SIZE{cx, cy};
    // The window is resized only before a root is attached; after that the size is only stored.
    // The flags keep position, z-order and activation.
    if (m_pRoot == NULL && m_hWndPaint != NULL)
        ::SetWindowPos(m_hWndPaint, NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

RECT& CPaintManagerUI::GetSizeBox() { return m_rcSizeBox; }
void CPaintManagerUI::SetSizeBox(RECT& rcSizeBox) { m_rcSizeBox = rcSizeBox; }
RECT& CPaintManagerUI::GetCaptionRect() { return m_rcCaption; }
void CPaintManagerUI::SetCaptionRect(RECT& rcCaption) { m_rcCaption = rcCaption; }
SIZE CPaintManagerUI::GetRoundCorner() const { return m_szRoundCorner; }
void CPaintManagerUI::SetRoundCorner(int cx, int cy) { m_szRoundCorner = SIZE{cx, cy}; }
SIZE CPaintManagerUI::GetMinInfo() const { return m_szMinWindow; }
void CPaintManagerUI::SetMinInfo(int cx, int cy) { m_szMinWindow = SIZE{cx, cy}; }
SIZE CPaintManagerUI::GetMaxInfo() const { return m_szMaxWindow; }
void CPaintManagerUI::SetMaxInfo(int cx, int cy) { m_szMaxWindow = SIZE{cx, cy}; }
int CPaintManagerUI::GetTransparent() const { return m_nOpacity; }

void CPaintManagerUI::SetTransparent(int nOpacity)
{
    // Clamped to 0..255: 300 becomes 255 and -5 becomes 0. Without a window the value is only
    // stored.
    m_nOpacity = std::min(255, std::max(0, nOpacity));
    if (m_hWndPaint == NULL) return;
    const LONG exStyle = ::GetWindowLong(m_hWndPaint, GWL_EXSTYLE);
    // Below 255 the window becomes layered with that alpha; at 255 the layered style is removed,
    // but only when it is set.
    if (m_nOpacity < 255) {
        ::SetWindowLong(m_hWndPaint, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
        ::SetLayeredWindowAttributes(m_hWndPaint, 0, static_cast<BYTE>(m_nOpacity), LWA_ALPHA);
    } else if (exStyle & WS_EX_LAYERED) {
        ::SetWindowLong(m_hWndPaint, GWL_EXSTYLE, exStyle & ~WS_EX_LAYERED);
    }
}

void CPaintManagerUI::SetBackgroundTransparent(bool bTrans) { m_bAlphaBackground = bTrans; }
bool CPaintManagerUI::IsBackgroundTransparent() const { return m_bAlphaBackground; }
bool CPaintManagerUI::IsShowUpdateRect() const { return m_bShowUpdateRect; }
void CPaintManagerUI::SetShowUpdateRect(bool show) { m_bShowUpdateRect = show; }

// ---- process-wide resource settings ----

HINSTANCE CPaintManagerUI::GetInstance() { return g_hInstance; }

// Returns the module's folder with its trailing backslash, e.g. C:\App\app.exe gives C:\App\. The
// result is empty when no instance is set or the path has no backslash.
CUIString CPaintManagerUI::GetInstancePath()
{
    if (g_hInstance == NULL) return CUIString();
    wchar_t path[MAX_PATH + 1] = {};
    ::GetModuleFileNameW(g_hInstance, path, MAX_PATH);
    CUIString folder(path);
    const int slash = folder.ReverseFind(_T('\\'));
    return slash >= 0 ? folder.Left(slash + 1) : CUIString();
}

CUIString CPaintManagerUI::GetCurrentPath()
{
    // The directory is returned as the system gives it, with no separator added.
    wchar_t path[MAX_PATH + 1] = {};
    ::GetCurrentDirectoryW(MAX_PATH, path);
    return CUIString(path);
}

HINSTANCE CPaintManagerUI::GetResourceDll() { return g_hResourceInstance != NULL ? g_hResourceInstance : g_hInstance; }

const CUIString& CPaintManagerUI::GetResourcePath()
{
    g_resourcePath = ResourceSettings::Instance().GetResourcePath().c_str();
    return g_resourcePath;
}

const CUIString& CPaintManagerUI::GetResourceZip()
{
    g_resourceZip = ResourceSettings::Instance().GetResourceZip().c_str();
    return g_resourceZip;
}

bool CPaintManagerUI::IsCachedResourceZip() { return ResourceSettings::Instance().IsCachedResourceZip(); }

HANDLE CPaintManagerUI::GetResourceZipHandle()
{
    // Both casts only change the pointer's type; callers get the settings' archive as an opaque
    // HANDLE.
    return reinterpret_cast<HANDLE>(const_cast<ZipArchive*>(ResourceSettings::Instance().GetResourceZipHandle()));
}

void CPaintManagerUI::SetInstance(HINSTANCE hInst)
{
    g_hInstance = hInst;
    // Like Init, this pushes the instance folder into the resource settings so lookups follow the
    // new instance.
    ResourceSettings::Instance().SetInstancePath(GetInstancePath().GetData());
}

void CPaintManagerUI::SetCurrentPath(LPCTSTR pStrPath) { ::SetCurrentDirectoryW(pStrPath); }
void CPaintManagerUI::SetResourceDll(HINSTANCE hInst) { g_hResourceInstance = hInst; }
void CPaintManagerUI::SetResourcePath(LPCTSTR pStrPath) { ResourceSettings::Instance().SetResourcePath(pStrPath); }

void CPaintManagerUI::SetResourceZip(LPVOID pVoid, unsigned int len)
{
    ResourceSettings::Instance().SetResourceZip(pVoid, len);
}

void CPaintManagerUI::SetResourceZip(LPCTSTR pstrZip, bool bCachedResourceZip)
{
    ResourceSettings::Instance().SetResourceZip(pstrZip, bCachedResourceZip);
}

bool CPaintManagerUI::LoadPlugin(LPCTSTR pstrModuleName)
{
    // Each call takes another reference on the module. A module that exports CreateControl stays
    // loaded; only one without it is freed.
    HMODULE module = ::LoadLibraryW(pstrModuleName);
    if (module == NULL) return false;
    // The export's type is known by contract; the detour through void* keeps the cast explicit.
    LPCREATECONTROL create =
        reinterpret_cast<LPCREATECONTROL>(reinterpret_cast<void*>(::GetProcAddress(module, "CreateControl")));
    if (create == NULL) {
        ::FreeLibrary(module);
        return false;
    }
    // The same entry point is listed once, and a repeat load still returns true.
    if (g_plugins.Find(reinterpret_cast<void*>(create)) < 0) g_plugins.Add(reinterpret_cast<void*>(create));
    return true;
}

CStdPtrArray* CPaintManagerUI::GetPlugins() { return &g_plugins; }

int CPaintManagerUI::GetManagerCount() { return g_managers.GetSize(); }
CPaintManagerUI* CPaintManagerUI::GetManager(int index)
{
    return static_cast<CPaintManagerUI*>(g_managers.GetAt(index));
}

void CPaintManagerUI::Term()
{
    // Term clears the plugin list but frees none of the plugin modules.
    ResourceSettings::Instance().Term();
    g_plugins.Empty();
}

// ---- fonts, images, default attributes ----

TFontInfo* CPaintManagerUI::GetDefaultFontInfo() { return &m_DefaultFontInfo; }

void CPaintManagerUI::SetDefaultFont(LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic)
{
    ::DeleteObject(m_DefaultFontInfo.hFont);
    // The old default handle is deleted before the new one is made.
    m_DefaultFontInfo = MakeFontInfo(pStrFontName, nSize, bBold, bUnderline, bItalic);
}

DWORD CPaintManagerUI::GetCustomFontCount() const { return static_cast<DWORD>(m_aCustomFonts.size()); }

HFONT CPaintManagerUI::AddFont(LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic)
{
    // When CreateFontIndirect fails, nothing is stored and NULL is returned. On success the font's
    // index is GetCustomFontCount() - 1.
    TFontInfo* info = new TFontInfo(MakeFontInfo(pStrFontName, nSize, bBold, bUnderline, bItalic));
    if (info->hFont == NULL) {
        delete info;
        return NULL;
    }
    m_aCustomFonts.push_back(info);
    return info->hFont;
}

HFONT CPaintManagerUI::GetFont(int index)
{
    TFontInfo* info = GetFontInfo(index);
    return info->hFont;
}

TFontInfo* CPaintManagerUI::GetFontInfo(int index)
{
    // Any index out of range, -1 included, gives the default font, so the pointer returned is
    // never NULL.
    if (index < 0 || index >= static_cast<int>(m_aCustomFonts.size())) return &m_DefaultFontInfo;
    return m_aCustomFonts[index];
}

void CPaintManagerUI::RemoveAllFonts()
{
    for (TFontInfo* info : m_aCustomFonts) {
        ::DeleteObject(info->hFont);
        delete info;
    }
    m_aCustomFonts.clear();
}

namespace {
// The colour shift is one for the whole program, like the resource settings; it belongs to the UI thread.
bool g_useHsl = false;
// These are the values GetHSL reports until SetHSL is called.
short g_hue = 180, g_saturation = 100, g_lightness = 100;
} // namespace

void CPaintManagerUI::SetHSL(bool bUseHSL, short H, short S, short L)
{
    g_useHsl = bUseHSL;
    g_hue = H;
    g_saturation = S;
    g_lightness = L;
    // Every registered window is invalidated whole, without erasing, so all of them repaint with
    // the new shift.
    for (int i = 0; i < GetManagerCount(); ++i)
        if (HWND hwnd = GetManager(i)->GetPaintWindow()) ::InvalidateRect(hwnd, NULL, FALSE);
}

bool CPaintManagerUI::IsUseHSL() { return g_useHsl; }

void CPaintManagerUI::GetHSL(short* H, short* S, short* L)
{
    // Null out-pointers are skipped, so a caller can ask for one component only.
    if (H) *H = g_hue;
    if (S) *S = g_saturation;
    if (L) *L = g_lightness;
}

const TImageInfo* CPaintManagerUI::GetImage(LPCTSTR bitmap)
{
    // Only string keys are looked up here; a resource identifier gives NULL, and GetImageEx turns
    // it into text first.
    if (IS_INTRESOURCE(bitmap)) return NULL;
    return static_cast<TImageInfo*>(m_mImageHash.Find(bitmap));
}

// Each bitmap is cached first under its own name. A later request for the same bitmap with another
// type or mask uses that entry if ImageServesRequest accepts it; otherwise it looks for, or loads,
// a separate entry under ImageVariantKey. Example: "a.png" with mask 0 is loaded under "a.png";
// asking for it with a different mask that the first entry does not serve loads a second copy
// under the variant key.
const TImageInfo* CPaintManagerUI::GetImageEx(LPCTSTR bitmap, LPCTSTR type, DWORD mask)
{
    if (IS_INTRESOURCE(bitmap)) {
        // A numeric resource identifier is cached under its decimal text, which the loader reads back as it.
        if (bitmap == NULL) return NULL;
        // Identifier 101 becomes "101", and the string path then handles it.
        const std::wstring id = std::to_wstring(reinterpret_cast<ULONG_PTR>(bitmap));
        return GetImageEx(id.c_str(), type, mask);
    }
    // An empty name gives NULL and nothing is cached.
    if (*bitmap == 0) return NULL;
    const std::wstring typeText = type != NULL ? type : L"";
    const TImageInfo* first = GetImage(bitmap);
    if (first == NULL) return LoadImageUnder(bitmap, bitmap, type, mask);
    if (ImageServesRequest(first->sResType.GetData(), first->dwMask, typeText, mask)) return first;
    const std::wstring key = ImageVariantKey(bitmap, typeText, mask);
    if (const TImageInfo* variant = GetImage(key.c_str())) return variant;
    return LoadImageUnder(key.c_str(), bitmap, type, mask);
}

const TImageInfo* CPaintManagerUI::AddImage(LPCTSTR bitmap, LPCTSTR type, DWORD mask)
{
    // This is the same as GetImageEx, so an image already cached is returned rather than loaded
    // again.
    return GetImageEx(bitmap, type, mask);
}

// The cache key and the source name are separate so that a variant can be stored under its own key
// while loading the same bitmap. A failed load caches nothing, so the next request tries again.
const TImageInfo* CPaintManagerUI::LoadImageUnder(LPCTSTR key, LPCTSTR bitmap, LPCTSTR type, DWORD mask)
{
    TImageInfo* image = CRenderEngine::LoadImage(STRINGorID(bitmap), type, mask);
    if (image == NULL) return NULL;
    // The recorded type is what ImageServesRequest compares on later lookups.
    image->sResType = type ? type : _T("");
    m_mImageHash.Insert(key, image);
    return image;
}

bool CPaintManagerUI::RemoveImage(LPCTSTR bitmap)
{
    // Only the entry under this exact key goes; variants stored under other keys stay in the
    // cache.
    TImageInfo* image = static_cast<TImageInfo*>(m_mImageHash.Find(bitmap));
    if (image == NULL) return false;
    CRenderEngine::FreeImage(image);
    return m_mImageHash.Remove(bitmap);
}

void CPaintManagerUI::RemoveAllImages()
{
    for (int i = 0; i < m_mImageHash.GetSize(); ++i)
        CRenderEngine::FreeImage(static_cast<TImageInfo*>(m_mImageHash.Find(m_mImageHash.GetAt(i))));
    m_mImageHash.RemoveAll();
}

void CPaintManagerUI::AddDefaultAttributeList(LPCTSTR pStrControlName, LPCTSTR pStrControlAttrList)
{
    // The map owns one heap string per control name, and the pointer Set hands back is deleted
    // here.
    delete static_cast<CUIString*>(m_DefaultAttrHash.Set(pStrControlName, new CUIString(pStrControlAttrList)));
}

LPCTSTR CPaintManagerUI::GetDefaultAttributeList(LPCTSTR pStrControlName) const
{
    const CUIString* list = static_cast<const CUIString*>(m_DefaultAttrHash.Find(pStrControlName));
    // NULL means the control name has no default list.
    return list != NULL ? list->GetData() : NULL;
}

bool CPaintManagerUI::RemoveDefaultAttributeList(LPCTSTR pStrControlName)
{
    CUIString* list = static_cast<CUIString*>(m_DefaultAttrHash.Find(pStrControlName));
    if (list == NULL) return false;
    delete list;
    return m_DefaultAttrHash.Remove(pStrControlName);
}

void CPaintManagerUI::RemoveAllDefaultAttributeList()
{
    for (int i = 0; i < m_DefaultAttrHash.GetSize(); ++i)
        delete static_cast<CUIString*>(m_DefaultAttrHash.Find(m_DefaultAttrHash.GetAt(i)));
    m_DefaultAttrHash.RemoveAll();
}

// ---- the control tree ----

bool CPaintManagerUI::AttachDialog(CControlUI* pControl)
{
    // Focus is dropped while the old tree is still attached, so the old focused control still gets
    // its killfocus event and notification.
    SetFocus(NULL);
    // The hover, click and key targets are cleared so no further event goes to the old tree.
    m_pEventKey = m_pEventHover = m_pEventClick = NULL;
    if (m_pRoot != NULL) {
        m_aPostPaintControls.Empty();
        // The old root is not deleted here: it is detached and queued, and DeleteDelayedCleanup
        // deletes it later.
        AddDelayedCleanup(m_pRoot);
    }
    m_pRoot = pControl;
    // These flags make the next update lay out and set focus in the new tree from the start.
    m_bUpdateNeeded = true;
    m_bFirstLayout = true;
    m_bFocusNeeded = true;
    return InitControls(pControl);
}

bool CPaintManagerUI::InitControls(CControlUI* pControl, CControlUI* pParent)
{
    if (pControl == NULL) return false;
    // With no parent given, the control keeps the parent it already has.
    pControl->SetManager(this, pParent != NULL ? pParent : pControl->GetParent(), true);
    // The walk stores each named control in the name map; for a shared name, the one visited last
    // stays.
    pControl->FindControl(__FindControlFromNameHash, this, UIFIND_ALL);
    return true;
}

// Removes every reference the manager holds to a control that is going away: event targets, focus,
// timers, its name entry, post-paint membership and queued notifications.
void CPaintManagerUI::ReapObjects(CControlUI* pControl)
{
    if (pControl == m_pEventKey) m_pEventKey = NULL;
    if (pControl == m_pEventHover) m_pEventHover = NULL;
    if (pControl == m_pEventClick) m_pEventClick = NULL;
    if (pControl == m_pFocus) m_pFocus = NULL;
    KillTimer(pControl);
    const CUIString name = pControl->GetName();
    // The name entry is removed only while it still points at this control, since a later control
    // with the same name may have replaced it.
    if (!name.IsEmpty() && m_mNameHash.Find(name) == pControl) m_mNameHash.Remove(name);
    m_aPostPaintControls.Remove(m_aPostPaintControls.Find(pControl));
    // Queued notifications must not reach their handlers with a deleted sender.
    for (int i = m_aAsyncNotify.GetSize() - 1; i >= 0; --i) {
        TNotifyUI* msg = static_cast<TNotifyUI*>(m_aAsyncNotify.GetAt(i));
        if (msg->pSender == pControl) {
            delete msg;
            m_aAsyncNotify.Remove(i);
        }
    }
}

bool CPaintManagerUI::AddOptionGroup(LPCTSTR pStrGroupName, CControlUI* pControl)
{
    // A group is created when its first member joins; adding the same control twice returns false.
    CStdPtrArray* group = GetOptionGroup(pStrGroupName);
    if (group == NULL) {
        group = new CStdPtrArray;
        m_mOptionGroup.Insert(pStrGroupName, group);
    }
    if (group->Find(pControl) >= 0) return false;
    group->Add(pControl);
    return true;
}

CStdPtrArray* CPaintManagerUI::GetOptionGroup(LPCTSTR pStrGroupName)
{
    return static_cast<CStdPtrArray*>(m_mOptionGroup.Find(pStrGroupName));
}

void CPaintManagerUI::RemoveOptionGroup(LPCTSTR pStrGroupName, CControlUI* pControl)
{
    CStdPtrArray* group = GetOptionGroup(pStrGroupName);
    if (group == NULL) return;
    group->Remove(group->Find(pControl));
    // An empty group is deleted and its name removed, so GetOptionGroup returns NULL once the last
    // member leaves.
    if (group->IsEmpty()) {
        delete group;
        m_mOptionGroup.Remove(pStrGroupName);
    }
}

void CPaintManagerUI::RemoveAllOptionGroups()
{
    for (int i = 0; i < m_mOptionGroup.GetSize(); ++i) {
        CStdPtrArray* group = static_cast<CStdPtrArray*>(m_mOptionGroup.Find(m_mOptionGroup.GetAt(i)));
        // Members outlive their manager when the application keeps them: they must not leave a freed group.
        for (int j = 0; j < group->GetSize(); ++j) {
            CControlUI* member = static_cast<CControlUI*>(group->GetAt(j));
            // Members that do not answer to "Option" are skipped.
            if (auto* option = static_cast<COptionUI*>(member->GetInterface(_T("Option"))))
                option->ForgetGroupManager();
        }
        delete group;
    }
    m_mOptionGroup.RemoveAll();
}

// ---- focus ----

CControlUI* CPaintManagerUI::GetFocus() const { return m_pFocus; }

void CPaintManagerUI::SetFocus(CControlUI* pControl)
{
    // Window focus is taken first for a new target, so keyboard input comes to this window.
    if (pControl != NULL && m_hWndPaint != NULL && ::GetFocus() != m_hWndPaint && pControl != m_pFocus)
        ::SetFocus(m_hWndPaint);
    // Setting the current focus again raises no events.
    if (pControl == m_pFocus) return;
    if (m_pFocus != NULL) {
        CControlUI* old = m_pFocus;
        // Focus is cleared before the old control's events, so its handlers see that nothing holds
        // focus.
        m_pFocus = NULL;
        RaiseEvent(old, UIEVENT_KILLFOCUS);
        SendNotify(old, _T("killfocus"));
    }
    // The new control is accepted only if it belongs to this manager and is visible and enabled;
    // otherwise focus stays NULL. Passing NULL only removes focus.
    if (pControl != NULL && pControl->GetManager() == this && pControl->IsVisible() && pControl->IsEnabled()) {
        m_pFocus = pControl;
        RaiseEvent(pControl, UIEVENT_SETFOCUS);
        SendNotify(pControl, _T("setfocus"));
    }
}

void CPaintManagerUI::SetFocusNeeded(CControlUI* pControl)
{
    ::SetFocus(m_hWndPaint);
    if (pControl == NULL) return;
    if (m_pFocus != NULL) {
        RaiseEvent(m_pFocus, UIEVENT_KILLFOCUS);
        SendNotify(m_pFocus, _T("killfocus"));
        m_pFocus = NULL;
    }
    m_pFocus = pControl;
    m_bFocusNeeded = true;
}

namespace {
CControlUI* CALLBACK CollectTabStop(CControlUI* pThis, LPVOID pData)
{
    // Returning NULL keeps the walk going, so every visible, enabled tab stop is collected.
    if ((pThis->GetControlFlags() & UIFLAG_TABSTOP) != 0)
        static_cast<std::vector<CControlUI*>*>(pData)->push_back(pThis);
    return NULL;
}
} // namespace

// Example: with stops [A, B, C], forward from C goes to A and backward from A goes to C. When
// focus is not one of the stops, forward picks A and backward picks C.
bool CPaintManagerUI::SetNextTabControl(bool bForward)
{
    // A pending focus request is dropped whenever Tab is handled, even when no stop is found.
    m_bFocusNeeded = false;
    if (m_pRoot == NULL) return false;
    // Tab order is the tree order of the controls that take Tab; it wraps around at both ends.
    std::vector<CControlUI*> stops;
    m_pRoot->FindControl(CollectTabStop, &stops, UIFIND_VISIBLE | UIFIND_ENABLED | UIFIND_ME_FIRST);
    if (stops.empty()) return false;
    auto current = std::find(stops.begin(), stops.end(), m_pFocus);
    CControlUI* next;
    if (current == stops.end())
        next = bForward ? stops.front() : stops.back();
    else if (bForward)
        next = (current + 1 == stops.end()) ? stops.front() : *(current + 1);
    else
        next = (current == stops.begin()) ? stops.back() : *(current - 1);
    SetFocus(next);
    return true;
}

// ---- timers ----

bool CPaintManagerUI::SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse)
{
    if (pControl == NULL || m_hWndPaint == NULL) return false;
    for (int i = 0; i < m_aTimers.GetSize(); ++i) {
        TimerInfo* timer = static_cast<TimerInfo*>(m_aTimers[i]);
        if (timer->pSender != pControl || timer->hWnd != m_hWndPaint || timer->nLocalID != nTimerID) continue;
        // A live timer with this local ID is left alone and false is returned; a killed one is
        // restarted under its old native ID.
        if (!timer->bKilled) return false;
        if (::SetTimer(m_hWndPaint, timer->uWinTimer, uElapse, NULL) == 0) return false;
        timer->bKilled = false;
        return true;
    }
    // Take the next identifier of the cycle that no live timer holds, so a new timer never silently
    // replaces another control's; only when all 255 are live does the cycle repeat one.
    UINT id = (m_uTimerID + 1) % kTimerIdCycle;
    for (UINT tried = 0; tried < kTimerIdCycle && GetNativeTimerOwner(id) != NULL; ++tried)
        id = (id + 1) % kTimerIdCycle;
    // When all 255 IDs are live, the one right after the last ID used is taken.
    if (GetNativeTimerOwner(id) != NULL) id = (m_uTimerID + 1) % kTimerIdCycle;
    // The last ID used moves on even if the system timer below cannot be created.
    m_uTimerID = id;
    if (::SetTimer(m_hWndPaint, id, uElapse, NULL) == 0) return false;
    // Fields in order: sender, local ID, window, native ID, killed flag.
    m_aTimers.Add(new TimerInfo{pControl, nTimerID, m_hWndPaint, id, false});
    return true;
}

CControlUI* CPaintManagerUI::GetNativeTimerOwner(UINT uWinTimer) const
{
    for (int i = 0; i < m_aTimers.GetSize(); ++i) {
        const TimerInfo* timer = static_cast<const TimerInfo*>(m_aTimers[i]);
        // Killed entries are ignored, so their native IDs count as free in SetTimer's search.
        if (timer->hWnd == m_hWndPaint && timer->uWinTimer == uWinTimer && !timer->bKilled) return timer->pSender;
    }
    return NULL;
}

int CPaintManagerUI::GetNativeTimerId(CControlUI* pControl, UINT nTimerID) const
{
    for (int i = 0; i < m_aTimers.GetSize(); ++i) {
        const TimerInfo* timer = static_cast<const TimerInfo*>(m_aTimers[i]);
        // Killed entries count too; -1 means the control has no timer with that local ID.
        if (timer->pSender == pControl && timer->nLocalID == nTimerID) return static_cast<int>(timer->uWinTimer);
    }
    return -1;
}

// The entry stays in the list, marked killed, so SetTimer can restart it under the same native ID.
// Returns false when no entry matches or it is already killed.
bool CPaintManagerUI::KillTimer(CControlUI* pControl, UINT nTimerID)
{
    for (int i = 0; i < m_aTimers.GetSize(); ++i) {
        TimerInfo* timer = static_cast<TimerInfo*>(m_aTimers[i]);
        if (timer->pSender == pControl && timer->hWnd == m_hWndPaint && timer->nLocalID == nTimerID) {
            if (!timer->bKilled) {
                ::KillTimer(timer->hWnd, timer->uWinTimer);
                timer->bKilled = true;
                return true;
            }
        }
    }
    return false;
}

void CPaintManagerUI::KillTimer(CControlUI* pControl)
{
    // Unlike the two-argument form, this deletes every entry the control has on this window,
    // walking backwards so removals do not skip entries.
    for (int i = m_aTimers.GetSize() - 1; i >= 0; --i) {
        TimerInfo* timer = static_cast<TimerInfo*>(m_aTimers[i]);
        if (timer->pSender != pControl || timer->hWnd != m_hWndPaint) continue;
        if (!timer->bKilled) ::KillTimer(timer->hWnd, timer->uWinTimer);
        delete timer;
        m_aTimers.Remove(i);
    }
}

void CPaintManagerUI::RemoveAllTimers()
{
    for (int i = 0; i < m_aTimers.GetSize(); ++i) {
        TimerInfo* timer = static_cast<TimerInfo*>(m_aTimers[i]);
        // Killed entries and entries whose window is already gone are only deleted.
        if (!timer->bKilled && ::IsWindow(timer->hWnd)) ::KillTimer(timer->hWnd, timer->uWinTimer);
        delete timer;
    }
    m_aTimers.Empty();
}

// ---- capture ----

void CPaintManagerUI::SetCapture()
{
    ::SetCapture(m_hWndPaint);
    m_bMouseCapture = true;
}

void CPaintManagerUI::ReleaseCapture()
{
    ::ReleaseCapture();
    // Clears the flag whatever window held the capture.
    m_bMouseCapture = false;
}

bool CPaintManagerUI::IsCaptured() { return m_bMouseCapture; }

// ---- notifications ----

bool CPaintManagerUI::AddNotifier(INotifyUI* pNotifier)
{
    // Adding a notifier already in the list returns false and does not add it again.
    if (m_aNotifiers.Find(pNotifier) >= 0) return false;
    return m_aNotifiers.Add(pNotifier);
}

bool CPaintManagerUI::RemoveNotifier(INotifyUI* pNotifier) { return m_aNotifiers.Remove(m_aNotifiers.Find(pNotifier)); }

void CPaintManagerUI::SendNotify(CControlUI* pControl, LPCTSTR pstrMessage, WPARAM wParam, LPARAM lParam, bool bAsync)
{
    TNotifyUI msg;
    msg.pSender = pControl;
    msg.sType = pstrMessage;
    msg.wParam = wParam;
    msg.lParam = lParam;
    SendNotify(msg, bAsync);
}

void CPaintManagerUI::SendNotify(TNotifyUI& Msg, bool bAsync)
{
    // The mouse position and time are taken when the notification is sent, so a queued copy
    // carries its send-time values, not its delivery-time ones.
    Msg.ptMouse = m_ptLastMousePos;
    Msg.dwTimestamp = ::GetTickCount();
    // The virtual window name is filled in only after UsedVirtualWnd(true).
    if (m_bUsedVirtualWnd && Msg.pSender != NULL) Msg.sVirtualWnd = Msg.pSender->GetVirtualWnd();
    if (!bAsync) {
        DeliverNotification(Msg);
        return;
    }
    // The queue owns this heap copy, which is deleted after delivery, by
    // DeleteQueuedNotifications, or by ReapObjects when its sender goes.
    TNotifyUI* copy = new TNotifyUI(Msg);
    copy->sVirtualWnd.Empty();
    m_aAsyncNotify.Add(copy);
    // Wake the window so the queue is delivered even when no other message comes.
    if (m_hWndPaint != NULL) ::PostMessage(m_hWndPaint, WM_NULL, 0, 0);
}

void CPaintManagerUI::DeliverNotification(TNotifyUI& msg)
{
    // The sender's own OnNotify runs first, then each notifier in the order it was added.
    if (msg.pSender != NULL && !msg.pSender->OnNotify.IsEmpty()) msg.pSender->OnNotify(&msg);
    // A notifier may remove itself while being notified; walk by index against the live list.
    for (int i = 0; i < m_aNotifiers.GetSize(); ++i) {
        INotifyUI* notifier = static_cast<INotifyUI*>(m_aNotifiers[i]);
        notifier->Notify(msg);
        // Example: with notifiers [A, B, C], B removes itself at i = 1; m_aNotifiers[1] is now C,
        // so i drops to 0 and the ++ brings it back to 1, where C is notified.
        if (i < m_aNotifiers.GetSize() && m_aNotifiers[i] != notifier) --i;
    }
}

void CPaintManagerUI::DeliverAsyncNotifications()
{
    while (!m_aAsyncNotify.IsEmpty()) {
        // Each message is taken off the queue before delivery, and the loop runs until the queue
        // is empty, so notifications queued by handlers are delivered in the same pass.
        TNotifyUI* msg = static_cast<TNotifyUI*>(m_aAsyncNotify[0]);
        m_aAsyncNotify.Remove(0);
        DeliverNotification(*msg);
        delete msg;
    }
}

void CPaintManagerUI::DeleteQueuedNotifications()
{
    for (int i = 0; i < m_aAsyncNotify.GetSize(); ++i) delete static_cast<TNotifyUI*>(m_aAsyncNotify[i]);
    m_aAsyncNotify.Empty();
}

bool CPaintManagerUI::AddPreMessageFilter(IMessageFilterUI* pFilter)
{
    if (m_aPreMessageFilters.Find(pFilter) >= 0) return false;
    return m_aPreMessageFilters.Add(pFilter);
}

bool CPaintManagerUI::RemovePreMessageFilter(IMessageFilterUI* pFilter)
{
    return m_aPreMessageFilters.Remove(m_aPreMessageFilters.Find(pFilter));
}

bool CPaintManagerUI::AddMessageFilter(IMessageFilterUI* pFilter)
{
    if (m_aMessageFilters.Find(pFilter) >= 0) return false;
    return m_aMessageFilters.Add(pFilter);
}

bool CPaintManagerUI::RemoveMessageFilter(IMessageFilterUI* pFilter)
{
    return m_aMessageFilters.Remove(m_aMessageFilters.Find(pFilter));
}

int CPaintManagerUI::GetPostPaintCount() const { return m_aPostPaintControls.GetSize(); }

bool CPaintManagerUI::AddPostPaint(CControlUI* pControl)
{
    // A control is listed at most once; SetPostPaintIndex moves it by removing it and inserting it
    // again.
    if (m_aPostPaintControls.Find(pControl) >= 0) return false;
    return m_aPostPaintControls.Add(pControl);
}

bool CPaintManagerUI::RemovePostPaint(CControlUI* pControl)
{
    return m_aPostPaintControls.Remove(m_aPostPaintControls.Find(pControl));
}

bool CPaintManagerUI::SetPostPaintIndex(CControlUI* pControl, int iIndex)
{
    RemovePostPaint(pControl);
    return m_aPostPaintControls.InsertAt(iIndex, pControl);
}

void CPaintManagerUI::AddDelayedCleanup(CControlUI* pControl)
{
    // The control is detached from this manager at once, and the posted message asks for the
    // deletion later. Without a window nothing is posted, and the destructor deletes the list.
    pControl->SetManager(this, NULL, false);
    m_aDelayedCleanup.Add(pControl);
    if (m_hWndPaint != NULL) ::PostMessage(m_hWndPaint, WM_ZELUI_DELAYED_CLEANUP, 0, 0);
}

void CPaintManagerUI::DeleteDelayedCleanup()
{
    while (!m_aDelayedCleanup.IsEmpty()) {
        CControlUI* control = static_cast<CControlUI*>(m_aDelayedCleanup[0]);
        // The control leaves the list before it is deleted, so anything its destructor does with
        // the list no longer sees it.
        m_aDelayedCleanup.Remove(0);
        delete control;
    }
}

bool CPaintManagerUI::AddTranslateAccelerator(ITranslateAccelerator* pTranslateAccelerator)
{
    if (m_aTranslateAccelerator.Find(pTranslateAccelerator) >= 0) return false;
    return m_aTranslateAccelerator.Add(pTranslateAccelerator);
}

bool CPaintManagerUI::RemoveTranslateAccelerator(ITranslateAccelerator* pTranslateAccelerator)
{
    return m_aTranslateAccelerator.Remove(m_aTranslateAccelerator.Find(pTranslateAccelerator));
}

bool CPaintManagerUI::TranslateAccelerator(LPMSG pMsg)
{
    // The first accelerator that returns S_OK takes the message; later ones are not asked.
    for (int i = 0; i < m_aTranslateAccelerator.GetSize(); ++i)
        if (static_cast<ITranslateAccelerator*>(m_aTranslateAccelerator[i])->TranslateAccelerator(pMsg) == S_OK)
            return true;
    return false;
}

void CPaintManagerUI::UsedVirtualWnd(bool bUsed) { m_bUsedVirtualWnd = bUsed; }

// ---- finding controls ----

CControlUI* CPaintManagerUI::GetRoot() const { return m_pRoot; }

CControlUI* CPaintManagerUI::FindControl(POINT pt) const
{
    if (m_pRoot == NULL) return NULL;
    // The hit test visits top controls first, so the topmost visible control under the point is
    // returned.
    return m_pRoot->FindControl(__FindControlFromPoint, &pt, UIFIND_VISIBLE | UIFIND_HITTEST | UIFIND_TOP_FIRST);
}

CControlUI* CPaintManagerUI::FindControl(LPCTSTR pstrName) const
{
    // The name map keeps the control registered last under each name.
    return static_cast<CControlUI*>(m_mNameHash.Find(pstrName));
}

CControlUI* CPaintManagerUI::FindSubControlByPoint(CControlUI* pParent, POINT pt) const
{
    // A NULL parent searches the whole tree from the root.
    if (pParent == NULL) pParent = m_pRoot;
    if (pParent == NULL) return NULL;
    return pParent->FindControl(__FindControlFromPoint, &pt, UIFIND_VISIBLE | UIFIND_HITTEST | UIFIND_TOP_FIRST);
}

CControlUI* CPaintManagerUI::FindSubControlByName(CControlUI* pParent, LPCTSTR pstrName) const
{
    if (pParent == NULL) pParent = m_pRoot;
    if (pParent == NULL) return NULL;
    return pParent->FindControl(__FindControlFromName, const_cast<LPTSTR>(pstrName), UIFIND_ALL);
}

namespace {
struct ClassSearch
{
    LPCTSTR className;
    int index;
    CStdPtrArray* found;
};
} // namespace

CControlUI* CPaintManagerUI::FindSubControlByClass(CControlUI* pParent, LPCTSTR pstrClass, int iIndex)
{
    if (pParent == NULL) pParent = m_pRoot;
    if (pParent == NULL) return NULL;
    // The index counts down on each class match, so iIndex 2 returns the third match in walk
    // order.
    ClassSearch search = {pstrClass, iIndex, NULL};
    return pParent->FindControl(__FindControlFromClass, &search, UIFIND_ALL);
}

CStdPtrArray* CPaintManagerUI::FindSubControlsByClass(CControlUI* pParent, LPCTSTR pstrClass)
{
    if (pParent == NULL) pParent = m_pRoot;
    // One shared array is reused: each call overwrites the result, and GetSubControlsByClass
    // returns the latest one.
    m_aFoundControls.Empty();
    if (pParent == NULL) return &m_aFoundControls;
    ClassSearch search = {pstrClass, 0, &m_aFoundControls};
    pParent->FindControl(__FindControlsFromClass, &search, UIFIND_ALL);
    return &m_aFoundControls;
}

CStdPtrArray* CPaintManagerUI::GetSubControlsByClass() { return &m_aFoundControls; }

namespace {
CControlUI* CALLBACK CollectNamedControl(CControlUI* control, LPVOID data)
{
    // Every named control is collected, duplicate names included.
    if (!control->GetName().IsEmpty()) static_cast<std::vector<CControlUI*>*>(data)->push_back(control);
    return NULL;
}
} // namespace

// A walk of the tree rather than the name map: rows built from one item skin share their parts' names,
// and the map keeps only one control per name.
std::vector<CControlUI*> CPaintManagerUI::GetNamedControls() const
{
    std::vector<CControlUI*> controls;
    if (m_pRoot != NULL) m_pRoot->FindControl(CollectNamedControl, &controls, UIFIND_ALL);
    return controls;
}

CControlUI* CALLBACK CPaintManagerUI::__FindControlFromNameHash(CControlUI* pThis, LPVOID pData)
{
    CPaintManagerUI* manager = static_cast<CPaintManagerUI*>(pData);
    const CUIString name = pThis->GetName();
    // Set overwrites the existing entry, so of several controls with one name the map keeps the
    // last one walked.
    if (!name.IsEmpty()) manager->m_mNameHash.Set(name, pThis); // the control entered last wins
    return NULL;
}

CControlUI* CALLBACK CPaintManagerUI::__FindControlFromPoint(CControlUI* pThis, LPVOID pData)
{
    return ::PtInRect(&pThis->GetPos(), *static_cast<LPPOINT>(pData)) ? pThis : NULL;
}

CControlUI* CALLBACK CPaintManagerUI::__FindControlFromShortcut(CControlUI* pThis, LPVOID pData)
{
    if (!pThis->IsVisible()) return NULL;
    const TCHAR wanted = *static_cast<TCHAR*>(pData);
    // A character value passed as CharUpperW's pointer argument is uppercased in place of a
    // string, so the control's shortcut is compared in upper case; the wanted character is not
    // changed here.
    const TCHAR shortcut = static_cast<TCHAR>(reinterpret_cast<UINT_PTR>(
        ::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(pThis->GetShortcut())))));
    return (pThis->GetShortcut() != 0 && shortcut == wanted) ? pThis : NULL;
}

CControlUI* CALLBACK CPaintManagerUI::__FindControlFromUpdate(CControlUI* pThis, LPVOID pData)
{
    return pThis->IsUpdateNeeded() ? pThis : NULL;
}

CControlUI* CALLBACK CPaintManagerUI::__FindControlFromName(CControlUI* pThis, LPVOID pData)
{
    return pThis->GetName() == static_cast<LPCTSTR>(pData) ? pThis : NULL;
}

CControlUI* CALLBACK CPaintManagerUI::__FindControlFromClass(CControlUI* pThis, LPVOID pData)
{
    ClassSearch* search = static_cast<ClassSearch*>(pData);
    if (_tcscmp(pThis->GetClass(), search->className) != 0) return NULL;
    // The post-decrement sees the count before it drops: with index 1, the first match sees 1 and
    // goes on, and the second sees 0 and is returned.
    return search->index-- == 0 ? pThis : NULL;
}

CControlUI* CALLBACK CPaintManagerUI::__FindControlsFromClass(CControlUI* pThis, LPVOID pData)
{
    ClassSearch* search = static_cast<ClassSearch*>(pData);
    if (_tcscmp(pThis->GetClass(), search->className) == 0) search->found->Add(pThis);
    return NULL;
}

void CPaintManagerUI::RaiseEvent(CControlUI* pControl, int type, WPARAM wParam, LPARAM lParam, TCHAR chKey)
{
    if (pControl == NULL) return;
    TEventUI event = {};
    event.Type = type;
    event.pSender = pControl;
    event.dwTimestamp = ::GetTickCount();
    event.ptMouse = m_ptLastMousePos;
    event.chKey = chKey;
    // Modifier and left-button states are read at the moment the event is raised, not taken from a
    // window message.
    event.wKeyState = static_cast<WORD>((::GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0) |
                                        (::GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) |
                                        (::GetKeyState(VK_LBUTTON) < 0 ? MK_LBUTTON : 0));
    event.wParam = wParam;
    event.lParam = lParam;
    // The event goes straight to the control; a NULL control is ignored above.
    pControl->Event(event);
}

} // namespace ZelUI
