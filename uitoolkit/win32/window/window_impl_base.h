// WindowImplBase: the skinned window every application window derives from. On creation it loads its skin
// (loose files, a zip file, a resource, or a zip held as a "ZIPRES" resource), acts as a borderless window
// with its own caption and resize areas, answers Escape and the close/minimise/maximise buttons, and hands
// notifications to its map. Its virtual operations keep the order below; derived windows override them.
#pragma once

#include "dialog_builder.h"
#include "notify_pump.h"
#include "paint_manager.h"
#include "window_wnd.h"

namespace ZelUI {

// Skin sources chosen by GetResourceType. UILIB_FILE is loose files under the skin folder,
// UILIB_ZIP is a zip file named by GetZIPFileName, UILIB_RESOURCE is an xml resource numbered by
// the skin file text, and UILIB_ZIPRESOURCE is a zip stored as a ZIPRES resource named by
// GetResourceID. Values start at 1.
enum UILIB_RESOURCETYPE { UILIB_FILE = 1, UILIB_ZIP, UILIB_RESOURCE, UILIB_ZIPRESOURCE };

// Acts at once as window, notification target, pre-message filter and builder callback. OnCreate
// wires each role to m_PaintManager.
class WindowImplBase : public CWindowWnd,
                       public CNotifyPump,
                       public INotifyUI,
                       public IMessageFilterUI,
                       public IDialogBuilderCallback
{
public:
    WindowImplBase() = default;
    ~WindowImplBase() override = default;

    // Called once, at the end of OnCreate, after the control tree is attached.
    virtual void InitWindow() {}
    virtual void OnClick(TNotifyUI& msg);
    virtual void Onselectchanged(TNotifyUI& msg) {}
    virtual void Onitemclick(TNotifyUI& msg) {}
    virtual void Onitemselect(TNotifyUI& msg) {}
    // Return true to swallow an Enter or Escape key-down; the default consumes only Escape.
    virtual bool ResponseDefaultKeyEvent(WPARAM wParam);

protected:
    // Required: the folder under the instance path, and the skin file name or, for UILIB_RESOURCE,
    // its decimal resource number.
    virtual CUIString GetSkinFolder() = 0;
    virtual CUIString GetSkinFile() = 0;
    virtual UILIB_RESOURCETYPE GetResourceType() const;
    virtual CUIString GetZIPFileName() const;
    virtual LPCTSTR GetResourceID() const;

public:
    // Every handler defaults to clearing bHandled. An override that leaves it TRUE ends
    // HandleMessage with its own return value.
    virtual LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnNcActivate(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnNcCalcSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnNcPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnNcHitTest(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnGetMinMaxInfo(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnMouseWheel(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnMouseHover(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnChar(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnCreate(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnKeyDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnSetFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnLButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnLButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    virtual LONG GetStyle();

    void Notify(TNotifyUI& msg) override;
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
    CControlUI* CreateControl(LPCTSTR pstrClass) override;

    CPaintManagerUI& GetPaintManager() { return m_PaintManager; }

protected:
    UINT GetClassStyle() const override;
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND hWnd) override;

    // Owns this window's control tree and drawing. OnCreate registers it for notifications and
    // filtering, and OnFinalMessage unregisters it.
    CPaintManagerUI m_PaintManager;

    UI_DECLARE_MESSAGE_MAP()
};

} // namespace ZelUI
