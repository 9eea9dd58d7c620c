// CSettingWnd: the modal settings dialog ("setting.xml"): user options, the connection log view, the
// driver and certificate buttons, the two repairs, and the DNS setting of an adapter.
//
// Every tool runs synchronously on the user-interface thread, as the user waits for its result text
// anyway. The window deletes itself after its final message.
#pragma once
#include "client/shell/win32/zel_base_wnd.h"

#include <memory>

#include "client/settings/network_adapters.h"
#include "client/settings/setting_tools.h"
#include "client/shell/setting_store.h"

class CTunnelMgr;

// What the settings window needs from the main window that opens it.
class ISettingsOwner
{
public:
    virtual ~ISettingsOwner() = default;
    virtual CTunnelMgr& Tunnels() = 0;
    virtual bool Ikev2Capable() const = 0;
};

class CSettingWnd : public CZelBaseWnd
{
public:
    // startPage: 0 options, 1 connection log, 2 drivers and repairs, 3 DNS.
    CSettingWnd(ISettingsOwner& owner, int startPage);
    // The same window over given tools and adapter list (tests); both must outlive the window.
    CSettingWnd(ISettingsOwner& owner, int startPage, ISettingTools& tools, IAdapterDirectory& adapters);
    ~CSettingWnd() override;

    // Creates the window named "settingui" over `parent`, centred, with icon 101, and runs it modally.
    // Answers the end code (2 after "ok"); the window is gone afterwards.
    UINT RunModal(HWND parent);

    void InitWindow() override;
    void OnClick(ZelUI::TNotifyUI& msg) override;
    void Onselectchanged(ZelUI::TNotifyUI& msg) override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"kavo_setting"; }
    ZelUI::CUIString GetSkinFolder() override { return L""; }
    ZelUI::CUIString GetSkinFile() override;
    void OnFinalMessage(HWND hWnd) override;

private:
    ZelUI::CControlUI* Find(const wchar_t* name);
    void SetText(const wchar_t* name, const wchar_t* text);
    void SetVisible(const wchar_t* name, bool visible);
    void SetSelected(const wchar_t* name, bool selected);
    bool IsSelected(const wchar_t* name);

    void ShowPage(int page);
    void ShowOptions(const UserOptions& options);
    UserOptions OptionsOnScreen();
    void ShowConnLog();
    void ShowDriverButtons();
    void RefillAdapterList();

    void SaveAndClose();
    void CopyLog();
    void RunDriverTool(bool install);
    // False when the system cannot take the certificate (the toolkit's click handling is then skipped).
    bool RunCertificateTool(bool install);
    void RepairL2tp();
    void RepairServices();
    void ApplyDns();

    ISettingsOwner& owner_;
    int startPage_;
    std::unique_ptr<ISettingTools> ownTools_;
    std::unique_ptr<IAdapterDirectory> ownAdapters_;
    ISettingTools& tools_;
    IAdapterDirectory& adapters_;
};
