// CControlUI: the base of every control. It holds what all controls share (name, text, position and size
// rules, colours, flags, the manager and parent), answers the common attributes of a skin, takes part in
// the control search and the event flow, and paints its background, image, text and border in that order.
#pragma once

#include "event_source.h"
#include "ui_base.h"

namespace ZelUI {

typedef CControlUI*(CALLBACK* FINDCONTROLPROC)(CControlUI*, LPVOID);

class CControlUI
{
public:
    CControlUI();
    virtual ~CControlUI();

    virtual CUIString GetName() const;
    virtual void SetName(LPCTSTR pstrName);
    virtual LPCTSTR GetClass() const;
    virtual LPVOID GetInterface(LPCTSTR pstrName);
    virtual UINT GetControlFlags() const;

    virtual bool Activate();
    virtual CPaintManagerUI* GetManager() const;
    virtual void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true);
    virtual CControlUI* GetParent() const;

    virtual CUIString GetText() const;
    virtual void SetText(LPCTSTR pstrText);

    DWORD GetBkColor() const { return m_dwBackColor; }
    bool IsColorHSL() const { return m_bColorHSL; }
    void SetColorHSL(bool bColorHSL);
    void SetBkColor(DWORD dwColor);
    DWORD GetBorderColor() const { return m_dwBorderColor; }
    void SetBorderColor(DWORD dwColor);
    DWORD GetBkColor2() const { return m_dwBackColor2; }
    void SetBkColor2(DWORD dwColor);
    DWORD GetBkColor3() const { return m_dwBackColor3; }
    void SetBkColor3(DWORD dwColor);
    int GetBorderSize() const { return m_nBorderSize; }
    // One size for every side; clears the per-side sizes.
    void SetBorderSize(int nSize);
    // A size per side (left, top, right, bottom); all zero goes back to the one size.
    RECT GetBorderSizes() const { return m_rcBorderSize; }
    void SetBorderSize(RECT rcSizes);
    int GetBorderStyle() const { return m_nBorderStyle; }
    void SetBorderStyle(int nStyle); // a pen style: PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT
    SIZE GetBorderRound() const { return m_cxyBorderRound; }
    void SetBorderRound(SIZE cxyRound);
    LPCTSTR GetBkImage() const { return m_sBkImage; }
    void SetBkImage(LPCTSTR pStrImage);

    virtual const RECT& GetPos() const;
    virtual void SetPos(RECT rc);
    virtual void SetPos(RECT rc, bool bNeedInvalidate);
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    virtual int GetX() const;
    virtual int GetY() const;
    virtual RECT GetPadding() const;
    virtual void SetPadding(RECT rcPadding);
    virtual SIZE GetFixedXY() const;
    virtual void SetFixedXY(SIZE szXY);
    virtual TPercentInfo GetFloatPercent() const;
    virtual void SetFloatPercent(TPercentInfo piFloatPercent);
    virtual int GetFixedWidth() const;
    virtual void SetFixedWidth(int cx);
    virtual int GetFixedHeight() const;
    virtual void SetFixedHeight(int cy);
    virtual int GetMinWidth() const;
    virtual void SetMinWidth(int cx);
    virtual int GetMaxWidth() const;
    virtual void SetMaxWidth(int cx);
    virtual int GetMinHeight() const;
    virtual void SetMinHeight(int cy);
    virtual int GetMaxHeight() const;
    virtual void SetMaxHeight(int cy);

    virtual CUIString GetToolTip() const;
    virtual void SetToolTip(LPCTSTR pstrText);
    virtual void SetToolTipWidth(int nWidth);
    virtual int GetToolTipWidth() const;
    virtual TCHAR GetShortcut() const;
    virtual void SetShortcut(TCHAR ch);
    virtual bool IsContextMenuUsed() const;
    virtual void SetContextMenuUsed(bool bMenuUsed);
    virtual const CUIString& GetUserData();
    virtual void SetUserData(LPCTSTR pstrText);
    virtual UINT_PTR GetTag() const;
    virtual void SetTag(UINT_PTR pTag);

    virtual bool IsVisible() const;
    virtual void SetVisible(bool bVisible = true);
    virtual void SetInternVisible(bool bVisible = true);
    virtual bool IsEnabled() const;
    virtual void SetEnabled(bool bEnable = true);
    virtual bool IsMouseEnabled() const;
    virtual void SetMouseEnabled(bool bEnable = true);
    virtual bool IsKeyboardEnabled() const;
    virtual void SetKeyboardEnabled(bool bEnable = true);
    virtual bool IsFocused() const;
    virtual void SetFocus();
    virtual bool IsFloat() const;
    virtual void SetFloat(bool bFloat = true);
    void SetVirtualWnd(LPCTSTR pstrValue);
    CUIString GetVirtualWnd() const;

    virtual CControlUI* FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags);

    void Invalidate();
    bool IsUpdateNeeded() const;
    void NeedUpdate();
    void NeedParentUpdate();

    virtual void Init();
    virtual void DoInit();
    virtual void Event(TEventUI& event);
    virtual void DoEvent(TEventUI& event);

    virtual void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue);
    CControlUI* ApplyAttributeList(LPCTSTR pstrList);

    virtual SIZE EstimateSize(SIZE szAvailable);
    virtual void DoPaint(HDC hDC, const RECT& rcPaint);
    virtual void PaintBkColor(HDC hDC);
    virtual void PaintBkImage(HDC hDC);
    virtual void PaintStatusImage(HDC hDC);
    virtual void PaintText(HDC hDC);
    virtual void PaintBorder(HDC hDC);
    virtual void DoPostPaint(HDC hDC, const RECT& rcPaint);
    // True when the control shows its keyboard focus itself (a focus border, image or text colour, a
    // caret); the paint manager draws a focus rectangle around focused Tab stops that do not.
    virtual bool HasFocusLook() const { return m_dwFocusBorderColor != 0; }

    // Draws an image by name over the control's rectangle; false when the image cannot be loaded.
    bool DrawImage(HDC hDC, LPCTSTR pStrImage);

    // The control's notify delegates: they see each of its notifications (a TNotifyUI*) before the
    // window's notifiers do.
    CEventSource OnNotify;

protected:
    CPaintManagerUI* m_pManager;
    CControlUI* m_pParent;
    CUIString m_sName;
    bool m_bUpdateNeeded;
    bool m_bMenuUsed;
    RECT m_rcItem;
    RECT m_rcPadding;
    SIZE m_cXY;
    SIZE m_cxyFixed;
    SIZE m_cxyMin;
    SIZE m_cxyMax;
    bool m_bVisible;
    bool m_bInternVisible;
    bool m_bEnabled;
    bool m_bMouseEnabled;
    bool m_bKeyboardEnabled;
    bool m_bFocused;
    bool m_bFloat;
    TPercentInfo m_piFloatPercent;

    CUIString m_sText;
    CUIString m_sToolTip;
    TCHAR m_chShortcut;
    CUIString m_sUserData;
    CUIString m_sVirtualWnd;
    UINT_PTR m_pTag;
    DWORD m_dwBackColor;
    DWORD m_dwBorderColor;
    DWORD m_dwFocusBorderColor;
    int m_nBorderSize;
    RECT m_rcBorderSize;   // per-side sizes; used instead of m_nBorderSize when any is set
    int m_nBorderStyle;    // pen style of a one-size border
    SIZE m_cxyBorderRound; // ellipse of the corners of the border and the background
    DWORD m_dwBackColor2;  // gradient stops below the first background colour
    DWORD m_dwBackColor3;
    SIZE m_szRelativeBase; // container size when this floating control was first placed ("relativepos")
    int m_nTooltipWidth;
    CUIString m_sBkImage;
    bool m_bColorHSL = false;

    // A colour as painted: shifted by the program's colour shift when this control follows it.
    DWORD GetAdjustColor(DWORD dwColor) const;
    bool HasBorderPerSide() const;
    bool HasRoundBorder() const { return m_cxyBorderRound.cx > 0 && m_cxyBorderRound.cy > 0; }

    friend class CContainerUI; // records m_szRelativeBase when it places floating children
};

} // namespace ZelUI
