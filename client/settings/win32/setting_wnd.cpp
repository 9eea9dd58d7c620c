/*
 * Runs the modal settings window: InitWindow shows the opening page, the stored options, the log
 * and the driver buttons, and clicks are sent by control name to one handler each. The tools and
 * adapter list are either owned (built for the system) or lent by the caller. Results of tools
 * appear as tip texts or message boxes. Saving reads config.ini back before closing with code 2,
 * and the object deletes itself after its final message or after a failed creation.
 */
#include "setting_wnd.h"

#include "adapter_directory.h"
#include "clipboard.h"
#include "combo_items.h"
#include "conn_log_text.h"
#include "client/settings/setting_pages.h"
#include "client/settings/setting_texts.h"
#include "client/settings/shown_options.h"
#include "client/shell/paths.h"
#include "client/shell/setting_store.h"
#include "client/shell/named_failure.h"
#include "common/text_convert.h"

using namespace ZelUI;

namespace {

constexpr int kAdapterRowHeight = 23;
constexpr UINT kClosedBySaving = 2;
constexpr UINT kWindowIcon = 101;

UserOptions StoredUserOptions()
{
    return ShownUserOptions([](const SettingKey& key) { return ReadSetting(key); });
}

template <typename T>
T* As(CControlUI* control, const wchar_t* interfaceName)
{
    return control ? static_cast<T*>(control->GetInterface(interfaceName)) : nullptr;
}

} // namespace

// The owning pointers are declared before tools_ and adapters_, so they are filled when the
// references are bound; swapping the member order would bind them to empty pointers.
CSettingWnd::CSettingWnd(ISettingsOwner& owner, int startPage)
    : owner_(owner), startPage_(startPage), ownTools_(CreateSystemSettingTools(GetModuleFolder() + L"omode")),
      ownAdapters_(CreateSystemAdapterDirectory()), tools_(*ownTools_), adapters_(*ownAdapters_)
{}

// Here the owning pointers stay empty and the references point at the caller's objects.
CSettingWnd::CSettingWnd(ISettingsOwner& owner, int startPage, ISettingTools& tools, IAdapterDirectory& adapters)
    : owner_(owner), startPage_(startPage), tools_(tools), adapters_(adapters)
{}

CSettingWnd::~CSettingWnd() = default;

UINT CSettingWnd::RunModal(HWND parent)
{
    if (!Create(parent, L"settingui", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_WINDOWEDGE)) {
        delete this; // no window, so no final message would ever free it
        return 0;
    }
    SetIcon(kWindowIcon);
    CenterWindow();
    // ShowModal's end code is the only thing used after the window has run; by then OnFinalMessage
    // has deleted the object.
    return ShowModal();
}

CUIString CSettingWnd::GetSkinFile()
{
    // An exception while naming the skin file leaves as a runtime_error naming this handler.
    return RunNamingFailures("CSettingWnd::GetSkinFile", []() -> CUIString { return L"setting.xml"; });
}

void CSettingWnd::OnFinalMessage(HWND hWnd)
{
    CZelBaseWnd::OnFinalMessage(hWnd);
    // The base handling must run first; nothing may touch members after this deletion.
    delete this;
}

void CSettingWnd::InitWindow()
{
    RunNamingFailures("CSettingWnd::Init", [&] {
        // Selecting the page's option shows the page through "selectchanged"; an option the skin already
        // selected sends nothing, so the page is shown directly then.
        const int page = OpeningPage(startPage_);
        const std::wstring option = OptionForPage(page);
        if (IsSelected(option.c_str()))
            ShowPage(page);
        else
            SetSelected(option.c_str(), true);
        // Options come from the store, not from the skin's defaults, so the screen starts with
        // what was last saved.
        ShowOptions(StoredUserOptions());
        // The log is read only here, so the view shows the file as it was when the window opened.
        ShowConnLog();
        ShowDriverButtons();
    });
}

CControlUI* CSettingWnd::Find(const wchar_t* name) { return m_PaintManager.FindControl(name); }

void CSettingWnd::SetText(const wchar_t* name, const wchar_t* text)
{
    if (CControlUI* control = Find(name)) control->SetText(text);
}

void CSettingWnd::SetVisible(const wchar_t* name, bool visible)
{
    if (CControlUI* control = Find(name)) control->SetVisible(visible);
}

void CSettingWnd::SetSelected(const wchar_t* name, bool selected)
{
    // A missing control or one without the Option interface is skipped without a word; IsSelected
    // reports false for it.
    if (auto* option = As<COptionUI>(Find(name), L"Option")) option->Selected(selected);
}

bool CSettingWnd::IsSelected(const wchar_t* name)
{
    auto* option = As<COptionUI>(Find(name), L"Option");
    return option && option->IsSelected();
}

void CSettingWnd::Onselectchanged(TNotifyUI& msg)
{
    if (!msg.pSender) return;
    // Option names that map to no page, such as the check boxes, are ignored.
    if (const auto page = PageForOption(msg.pSender->GetName().GetData())) ShowPage(*page);
}

void CSettingWnd::ShowPage(int page)
{
    if (auto* pages = As<CTabLayoutUI>(Find(L"optswich"), L"TabLayout")) pages->SelectItem(page);
    // The adapter list is rebuilt on every visit to the DNS page, so adapters added by the driver
    // tool appear without reopening the window.
    if (page == kDnsPage) RefillAdapterList();
}

void CSettingWnd::ShowOptions(const UserOptions& options)
{
    // The two close options form a group; the one selected last wins, so the other is unselected first.
    SetSelected(options.closeToTray ? L"notsoft" : L"Minsoft", false);
    SetSelected(options.closeToTray ? L"Minsoft" : L"notsoft", true);
    SetSelected(L"runopt", options.startWithWindows);
    SetSelected(L"remepwdopt", options.rememberPassword);
    SetSelected(L"autologinopt", options.autoLogin);
}

UserOptions CSettingWnd::OptionsOnScreen()
{
    UserOptions options;
    // Only "Minsoft" is read; "notsoft" is its group partner and just the opposite choice.
    options.closeToTray = IsSelected(L"Minsoft");
    options.startWithWindows = IsSelected(L"runopt");
    options.rememberPassword = IsSelected(L"remepwdopt");
    options.autoLogin = IsSelected(L"autologinopt");
    return options;
}

void CSettingWnd::ShowConnLog() { SetText(L"view_richedit", ReadConnLogText(GetConnLogPath()).c_str()); }

void CSettingWnd::ShowDriverButtons()
{
    const bool installed = HasVirtualAdapterAmong(adapters_.Adapters());
    SetVisible(L"InstallNetCardBtn", !installed);
    SetVisible(L"UnInstallNetCardBtn", installed);
    SetText(L"InstallNetCardLabel", installed ? kDriverLabelInstalled : kDriverLabelMissing);
}

void CSettingWnd::RefillAdapterList()
{
    CControlUI* list = Find(L"wangka");
    ClearComboItems(list);
    // Each row keeps the adapter's index as its tag.
    for (const AdapterChoice& choice : AdapterChoices(adapters_.Adapters()))
        AddComboItem(list, choice.name, choice.index, kAdapterRowHeight);
    // The first row is selected so that ApplyDns has an adapter even when the user picks none.
    SelectComboItem(list, 0);
}

void CSettingWnd::OnClick(TNotifyUI& msg)
{
    // A notification without a sender gives an empty name, which matches no branch and goes
    // straight to the base handling.
    const std::wstring name = msg.pSender ? msg.pSender->GetName().GetData() : L"";
    if (name == L"ok") {
        SaveAndClose();
    } else if (name == L"copybtn") {
        CopyLog();
    } else if (name == L"reset") {
        ShowOptions(ResetUserOptions());
    } else if (name == L"InstallNetCardBtn" || name == L"UnInstallNetCardBtn") {
        RunDriverTool(name == L"InstallNetCardBtn");
    } else if (name == L"InstallCerBtn" || name == L"UnInstallCerBtn") {
        if (!RunCertificateTool(name == L"InstallCerBtn")) return;
    } else if (name == L"xfmodetwoBtn") {
        RepairL2tp();
    } else if (name == L"xfmodeallBtn") {
        RepairServices();
    } else if (name == L"setdnsBtn") {
        ApplyDns();
    }
    // Every branch but the refused certificate tool ends in the toolkit's own click handling.
    CZelBaseWnd::OnClick(msg);
}

void CSettingWnd::SaveAndClose()
{
    const UserOptions options = OptionsOnScreen();
    SaveUserOptions(options);
    // config.ini is written key by key without a word on failure; reading it back tells whether the
    // choices were kept, and the window stays open rather than pretending they were.
    if (!SameUserOptions(StoredUserOptions(), options)) {
        ::MessageBoxW(m_hWnd, kOptionsNotSaved, kNoticeCaption, MB_OK);
        return;
    }
    // The end code 2 is what RunModal returns after a kept save.
    Close(kClosedBySaving);
}

void CSettingWnd::CopyLog()
{
    CControlUI* view = Find(L"view_richedit");
    const std::wstring text = view ? view->GetText().GetData() : L"";
    PutTextOnClipboard(m_hWnd, WideToAnsi(text)); // a busy clipboard is skipped; the label shows anyway
    SetVisible(L"PasteLogLabel", true);
}

void CSettingWnd::RunDriverTool(bool install)
{
    // A nonzero result from the tool counts as success.
    const int done = install ? tools_.InstallAdapterDriver() : tools_.RemoveAdapterDriver();
    // Only a success re-reads the adapter list to swap the install and remove buttons; a failure
    // leaves them as they were.
    if (done) ShowDriverButtons();
    const wchar_t* result =
        install ? (done ? kDriverInstalled : kDriverInstallFailed) : (done ? kDriverRemoved : kDriverRemoveFailed);
    SetText(L"InstallNetCardLabel_tip", result);
}

bool CSettingWnd::RunCertificateTool(bool install)
{
    // Without IKEv2 the certificate tools are never called.
    if (!owner_.Ikev2Capable()) {
        SetText(L"InstallCerLabel_tip", kModeFourUnsupported);
        return false;
    }
    const int done = install ? tools_.InstallRootCertificate() : tools_.DeleteRootCertificate();
    const wchar_t* result = install ? (done ? kCertificateInstalled : kCertificateInstallFailed)
                                    : (done ? kCertificateDeleted : kCertificateDeleteFailed);
    SetText(L"InstallCerLabel_tip", result);
    return true;
}

void CSettingWnd::RepairL2tp()
{
    // Each of the three outcomes sets its own tip; a value outside them leaves the tip unchanged.
    switch (tools_.RepairL2tp()) {
    case L2tpRepair::kNotNeeded:
        SetText(L"xfLabel_tip", kL2tpNotNeeded);
        break;
    case L2tpRepair::kRepaired:
        SetText(L"xfLabel_tip", kL2tpRepaired);
        break;
    case L2tpRepair::kFailed:
        SetText(L"xfLabel_tip", kL2tpRepairFailed);
        break;
    }
}

void CSettingWnd::RepairServices()
{
    // A successful repair sets no tip here.
    if (!tools_.RepairServices()) SetText(L"xfLabel_tip", kServiceRepairFailed);
}

void CSettingWnd::ApplyDns()
{
    const std::wstring adapter = SelectedComboText(Find(L"wangka"));
    const std::wstring dns = SelectedComboText(Find(L"dnslist1"));
    // Without an adapter there is nothing to set; the tools refuse names that could break out of netsh.
    const bool done = !adapter.empty() && !dns.empty() && tools_.SetAdapterDns(adapter, dns) != 0;
    ::MessageBoxW(m_hWnd, done ? kDnsDone : kDnsFailed, kNoticeCaption, MB_OK);
}
