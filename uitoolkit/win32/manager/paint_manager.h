// CPaintManagerUI: one per skinned window. It turns the window's native mouse, keyboard, timer and paint
// messages into control events; keeps focus, hover, capture and the key control; lays out and paints the
// control tree; finds controls by name; owns the fonts, images and default attribute lists of the skin;
// and sends notifications to the window. The static part holds the process-wide list of managers (for
// pre-translating messages) and the resource settings.
#pragma once

#include "ui_base.h"

#include <commctrl.h>

#include "std_ptr_array.h"
#include "std_string_ptr_map.h"

#include <functional>
#include <string>
#include <vector>

namespace ZelUI {

class CControlUI;

// Font record: the font handle together with the face name, size and style flags it stands for,
// plus its text metrics.
typedef struct tagTFontInfo
{
    HFONT hFont;
    CUIString sFontName;
    int iSize;
    bool bBold;
    bool bUnderline;
    bool bItalic;
    TEXTMETRIC tm;
} TFontInfo;

// Image record: the bitmap plus the resource type and colour mask it was loaded with, which the
// image cache compares when the same name is asked for with another type or mask.
typedef struct tagTImageInfo
{
    HBITMAP hBitmap;
    int nX;
    int nY;
    bool alphaChannel;
    CUIString sResType;
    DWORD dwMask;
} TImageInfo;

// Factory signature: builds a control for the given type name.
typedef CControlUI* (*LPCREATECONTROL)(LPCTSTR pstrType);

class CPaintManagerUI
{
public:
    CPaintManagerUI();
    ~CPaintManagerUI();
    CPaintManagerUI(const CPaintManagerUI&) = delete;
    CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;

    void Init(HWND hWnd);
    void NeedUpdate();
    void Invalidate(RECT& rcItem);

    HDC GetPaintDC() const;
    HWND GetPaintWindow() const;
    HWND GetTooltipWindow() const;
    POINT GetMousePos() const;
    SIZE GetClientSize() const;
    SIZE GetInitSize();
    void SetInitSize(int cx, int cy);
    // Returns a reference, so a caller can change the stored size box in place.
    RECT& GetSizeBox();
    void SetSizeBox(RECT& rcSizeBox);
    RECT& GetCaptionRect();
    void SetCaptionRect(RECT& rcCaption);
    SIZE GetRoundCorner() const;
    void SetRoundCorner(int cx, int cy);
    SIZE GetMinInfo() const;
    // Only positive components are applied when the window answers WM_GETMINMAXINFO; a 0 leaves
    // the system's own limit for that axis.
    void SetMinInfo(int cx, int cy);
    SIZE GetMaxInfo() const;
    void SetMaxInfo(int cx, int cy);
    int GetTransparent() const;
    void SetTransparent(int nOpacity);
    void SetBackgroundTransparent(bool bTrans);
    bool IsBackgroundTransparent() const;
    bool IsShowUpdateRect() const;
    void SetShowUpdateRect(bool show);

    // Process-wide resource settings.
    static HINSTANCE GetInstance();
    static CUIString GetInstancePath();
    static CUIString GetCurrentPath();
    static HINSTANCE GetResourceDll();
    static const CUIString& GetResourcePath();
    static const CUIString& GetResourceZip();
    static bool IsCachedResourceZip();
    static HANDLE GetResourceZipHandle();
    static void SetInstance(HINSTANCE hInst);
    static void SetCurrentPath(LPCTSTR pStrPath);
    static void SetResourceDll(HINSTANCE hInst);
    static void SetResourcePath(LPCTSTR pStrPath);
    static void SetResourceZip(LPVOID pVoid, unsigned int len);
    static void SetResourceZip(LPCTSTR pstrZip, bool bCachedResourceZip = false);
    static bool LoadPlugin(LPCTSTR pstrModuleName);
    static CStdPtrArray* GetPlugins();

    // The process-wide colour shift that controls with "colorhsl" apply to their colours.
    static void SetHSL(bool bUseHSL, short H, short S, short L);
    static bool IsUseHSL();
    static void GetHSL(short* H, short* S, short* L);

    // Default colours of the skin's text.
    DWORD GetDefaultDisabledColor() const { return m_dwDefaultDisabledColor; }
    void SetDefaultDisabledColor(DWORD dwColor) { m_dwDefaultDisabledColor = dwColor; }
    DWORD GetDefaultFontColor() const { return m_dwDefaultFontColor; }
    void SetDefaultFontColor(DWORD dwColor) { m_dwDefaultFontColor = dwColor; }
    DWORD GetDefaultLinkFontColor() const { return m_dwDefaultLinkFontColor; }
    void SetDefaultLinkFontColor(DWORD dwColor) { m_dwDefaultLinkFontColor = dwColor; }
    DWORD GetDefaultLinkHoverFontColor() const { return m_dwDefaultLinkHoverFontColor; }
    void SetDefaultLinkHoverFontColor(DWORD dwColor) { m_dwDefaultLinkHoverFontColor = dwColor; }
    DWORD GetDefaultSelectedBkColor() const { return m_dwDefaultSelectedBkColor; }
    void SetDefaultSelectedBkColor(DWORD dwColor) { m_dwDefaultSelectedBkColor = dwColor; }

    // Fonts are numbered in the order added, from 0.
    TFontInfo* GetDefaultFontInfo();
    void SetDefaultFont(LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic);
    DWORD GetCustomFontCount() const;
    HFONT AddFont(LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic);
    HFONT GetFont(int index);
    TFontInfo* GetFontInfo(int index);
    void RemoveAllFonts();

    // Images are cached by name; a use asking for another resource type or mask than the cached image was
    // loaded with gets an image of its own (see image_cache_key.h).
    const TImageInfo* GetImage(LPCTSTR bitmap);
    const TImageInfo* GetImageEx(LPCTSTR bitmap, LPCTSTR type = NULL, DWORD mask = 0);
    const TImageInfo* AddImage(LPCTSTR bitmap, LPCTSTR type = NULL, DWORD mask = 0);
    bool RemoveImage(LPCTSTR bitmap);
    void RemoveAllImages();

    void AddDefaultAttributeList(LPCTSTR pStrControlName, LPCTSTR pStrControlAttrList);
    LPCTSTR GetDefaultAttributeList(LPCTSTR pStrControlName) const;
    bool RemoveDefaultAttributeList(LPCTSTR pStrControlName);
    void RemoveAllDefaultAttributeList();

    bool AttachDialog(CControlUI* pControl);
    bool InitControls(CControlUI* pControl, CControlUI* pParent = NULL);
    void ReapObjects(CControlUI* pControl);

    bool AddOptionGroup(LPCTSTR pStrGroupName, CControlUI* pControl);
    CStdPtrArray* GetOptionGroup(LPCTSTR pStrGroupName);
    void RemoveOptionGroup(LPCTSTR pStrGroupName, CControlUI* pControl);
    void RemoveAllOptionGroups();

    CControlUI* GetFocus() const;
    void SetFocus(CControlUI* pControl);
    void SetFocusNeeded(CControlUI* pControl);
    // Moves the focus to the next tab-stop control, or to the previous one when bForward is false;
    // Tab and Shift+Tab in PreMessageHandler arrive here.
    bool SetNextTabControl(bool bForward = true);

    bool SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse);
    bool KillTimer(CControlUI* pControl, UINT nTimerID);
    void KillTimer(CControlUI* pControl);
    void RemoveAllTimers();
    // The native identifier behind a control's timer, or -1 (for tests and diagnostics).
    int GetNativeTimerId(CControlUI* pControl, UINT nTimerID) const;

    void SetCapture();
    void ReleaseCapture();
    bool IsCaptured();

    bool AddNotifier(INotifyUI* pControl);
    bool RemoveNotifier(INotifyUI* pControl);
    // With bAsync the message is queued in m_aAsyncNotify and delivered at the start or end of the
    // next MessageHandler call instead of right away.
    void SendNotify(TNotifyUI& Msg, bool bAsync = false);
    void SendNotify(CControlUI* pControl, LPCTSTR pstrMessage, WPARAM wParam = 0, LPARAM lParam = 0,
                    bool bAsync = false);

    // Pre-message filters see messages from TranslateMessage before dispatch; message filters see
    // them in MessageHandler. In both lists the first filter that sets handled stops the search.
    bool AddPreMessageFilter(IMessageFilterUI* pFilter);
    bool RemovePreMessageFilter(IMessageFilterUI* pFilter);
    bool AddMessageFilter(IMessageFilterUI* pFilter);
    bool RemoveMessageFilter(IMessageFilterUI* pFilter);

    int GetPostPaintCount() const;
    // Post-paint controls are drawn after the whole tree in list order, so a later entry paints
    // over an earlier one; SetPostPaintIndex changes that order.
    bool AddPostPaint(CControlUI* pControl);
    bool RemovePostPaint(CControlUI* pControl);
    bool SetPostPaintIndex(CControlUI* pControl, int iIndex);

    // The queued controls are deleted when the window receives WM_ZELUI_DELAYED_CLEANUP.
    void AddDelayedCleanup(CControlUI* pControl);

    bool AddTranslateAccelerator(ITranslateAccelerator* pTranslateAccelerator);
    bool RemoveTranslateAccelerator(ITranslateAccelerator* pTranslateAccelerator);
    // The static TranslateMessage tries this before PreMessageHandler; true means the message is
    // not dispatched.
    bool TranslateAccelerator(LPMSG pMsg);

    void UsedVirtualWnd(bool bUsed);

    CControlUI* GetRoot() const;
    // pt is in client coordinates of the paint window.
    CControlUI* FindControl(POINT pt) const;
    CControlUI* FindControl(LPCTSTR pstrName) const;
    CControlUI* FindSubControlByPoint(CControlUI* pParent, POINT pt) const;
    CControlUI* FindSubControlByName(CControlUI* pParent, LPCTSTR pstrName) const;
    CControlUI* FindSubControlByClass(CControlUI* pParent, LPCTSTR pstrClass, int iIndex = 0);
    CStdPtrArray* FindSubControlsByClass(CControlUI* pParent, LPCTSTR pstrClass);
    CStdPtrArray* GetSubControlsByClass();

    // Every named control of the tree in tree order, several of one name included, for the automation
    // channel.
    std::vector<CControlUI*> GetNamedControls() const;

    static void MessageLoop();
    // Finds the first manager whose window is the message's window (or, for a child window, its
    // ancestor) and lets only that manager translate it; true means the caller must not dispatch
    // the message.
    static bool TranslateMessage(const LPMSG pMsg);
    static void Term();
    // The live paint managers in creation order.
    static int GetManagerCount();
    static CPaintManagerUI* GetManager(int index);

    // Returns true when the message was handled, with lRes holding the result; false lets the
    // window's default processing run. It does nothing while no paint window is set.
    bool MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool PreMessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);

private:
    static CControlUI* CALLBACK __FindControlFromNameHash(CControlUI* pThis, LPVOID pData);
    static CControlUI* CALLBACK __FindControlFromPoint(CControlUI* pThis, LPVOID pData);
    static CControlUI* CALLBACK __FindControlFromShortcut(CControlUI* pThis, LPVOID pData);
    // Tree-walk callback that yields controls still needing layout; PaintWindow re-positions them
    // one by one until it yields none.
    static CControlUI* CALLBACK __FindControlFromUpdate(CControlUI* pThis, LPVOID pData);
    static CControlUI* CALLBACK __FindControlFromName(CControlUI* pThis, LPVOID pData);
    static CControlUI* CALLBACK __FindControlFromClass(CControlUI* pThis, LPVOID pData);
    static CControlUI* CALLBACK __FindControlsFromClass(CControlUI* pThis, LPVOID pData);

    const TImageInfo* LoadImageUnder(LPCTSTR key, LPCTSTR bitmap, LPCTSTR type, DWORD mask);
    void DeliverAsyncNotifications();
    void DeliverNotification(TNotifyUI& msg);
    void PaintWindow();
    void RaiseEvent(CControlUI* pControl, int type, WPARAM wParam = 0, LPARAM lParam = 0, TCHAR chKey = 0);
    // Frees the offscreen DC and bitmap so the next paint recreates them at the current client
    // size.
    void DropOffscreenBuffers();
    void ShowTooltip(CControlUI* pControl);
    void HideTooltip();
    void DeleteDelayedCleanup();
    void DeleteQueuedNotifications();
    // Maps a native timer identifier back to the control that set it.
    CControlUI* GetNativeTimerOwner(UINT uWinTimer) const;

    HWND m_hWndPaint;
    HDC m_hDcPaint;
    // Offscreen DC and bitmap, created lazily by PaintWindow at client size and dropped on resize
    // and on a full relayout; both are NULL together.
    HDC m_hDcOffscreen;
    HBITMAP m_hbmpOffscreen;
    HWND m_hwndTooltip;
    // A single tool whose id is the paint window itself; ShowTooltip rewrites its text and
    // rectangle for each hovered control.
    TOOLINFO m_ToolTip;
    bool m_bShowUpdateRect;
    CControlUI* m_pRoot;
    CControlUI* m_pFocus;
    // Control under the mouse that last got UIEVENT_MOUSEENTER; it gets the leave event when the
    // mouse moves off it.
    CControlUI* m_pEventHover;
    // Control pressed with a mouse button; until release it gets every mouse move, even outside
    // its bounds, and the button-up or context-menu event.
    CControlUI* m_pEventClick;
    // Control that got the last key-down; the matching key-up goes to it even if the focus moved
    // in between.
    CControlUI* m_pEventKey;
    // Last mouse position in client coordinates.
    POINT m_ptLastMousePos;
    SIZE m_szMinWindow;
    SIZE m_szMaxWindow;
    SIZE m_szInitWindowSize;
    RECT m_rcSizeBox;
    SIZE m_szRoundCorner;
    RECT m_rcCaption;
    UINT m_uTimerID;
    // True until the first layout of a non-empty client area, when "windowinit" is sent once.
    bool m_bFirstLayout;
    // Set on resize; PaintWindow clears it, lays the tree out and repaints the whole client area.
    bool m_bUpdateNeeded;
    // When set, PaintWindow moves the focus to the next tab control before painting.
    bool m_bFocusNeeded;
    bool m_bKeyboardCues = false; // the keyboard moved the focus since the last click: focus rectangles show
    void PaintFocusCue(HDC hDC, const RECT& rcPaint);
    void SetKeyboardCues(bool show);
    bool m_bOffscreenPaint;
    // When set, PaintWindow fills the update rectangle with white before painting the tree.
    bool m_bAlphaBackground;
    // True while a TrackMouseEvent request is armed; hover and leave clear it, so the next mouse
    // move arms a new one.
    bool m_bMouseTracking;
    // While set, WM_SETCURSOR in the client area is answered without asking any control.
    bool m_bMouseCapture;
    bool m_bUsedVirtualWnd;
    int m_nOpacity;

    CStdPtrArray m_aNotifiers;
    // TimerInfo entries; WM_TIMER matches an entry by window, native id and not-killed state, and
    // raises the control's own timer id.
    CStdPtrArray m_aTimers;
    CStdPtrArray m_aPreMessageFilters;
    CStdPtrArray m_aMessageFilters;
    CStdPtrArray m_aPostPaintControls;
    CStdPtrArray m_aDelayedCleanup;
    // Queued notifications from SendNotify with bAsync set.
    CStdPtrArray m_aAsyncNotify;
    CStdPtrArray m_aFoundControls;
    CStdPtrArray m_aTranslateAccelerator;
    CStdStringPtrMap m_mNameHash;
    CStdStringPtrMap m_mOptionGroup;
    CStdStringPtrMap m_mImageHash;
    CStdStringPtrMap m_DefaultAttrHash;
    std::vector<TFontInfo*> m_aCustomFonts;
    TFontInfo m_DefaultFontInfo;

    DWORD m_dwDefaultDisabledColor;
    DWORD m_dwDefaultFontColor;
    DWORD m_dwDefaultLinkFontColor;
    DWORD m_dwDefaultLinkHoverFontColor;
    DWORD m_dwDefaultSelectedBkColor;
};

} // namespace ZelUI
